// Sprite atlases: the committed flag atlas found by catalogue key, sprites by exact name,
// and bad atlas files reported without losing the good sprites.
#include "engine/log/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/SpriteAtlas.h"
#include "tests/engine/render/Pictures.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <fstream>

namespace kl {
namespace {

using test::Rgb;

// Loads sprite atlases from JSON and checks which sprites they hold and which pixels those show,
// reading single pixels from a sprite's picture at its own size. One fixture uses the committed
// flags, and another writes small atlas files of its own next to a two-coloured sheet and captures
// the log. Between them, one test loads the flags by key through the runtime's assets.
Rgb PixelOf(const Sprite& sprite, int x, int y) {
    SurfacePtr picture = sprite.Picture(sprite.Width(), sprite.Height());
    // Rows are stepped by pitch, not width * 4, because a surface may pad its rows. The pointer is
    // good only while picture lives, so the bytes are copied out before returning.
    auto* p = static_cast<const Uint8*>(picture->pixels) + y * picture->pitch + x * 4;
    return {p[0], p[1], p[2]};
}

class FlagAtlasTest : public testing::Test {
protected:
    std::shared_ptr<SpriteAtlas> atlas = SpriteAtlas::Load(content::ContentRoot() / "atlases" / "flags.json");
};

TEST_F(FlagAtlasTest, HoldsAFlagForEachTwoLetterCode) {
    // A failed load leaves atlas null, so each test of this fixture stops here before using it.
    ASSERT_NE(atlas, nullptr);
    EXPECT_GT(atlas->Count(), 240u);
    for (const char* code : {"FR", "DE", "JP", "BR", "US", "GB", "CN", "SA", "GR", "RU"})
        EXPECT_TRUE(atlas->Has(code)) << code;
}

TEST_F(FlagAtlasTest, ASpriteIsFoundByItsExactNameAtTheFlagSize) {
    ASSERT_NE(atlas, nullptr);
    auto france = atlas->Find("FR");
    ASSERT_NE(france, nullptr);
    EXPECT_EQ(france->Width(), 48);
    EXPECT_EQ(france->Height(), 36);
    EXPECT_EQ(atlas->Find("FR"), france);  // cut once
    // Blue, white and red from left to right.
    Rgb left = PixelOf(*france, 8, 18), middle = PixelOf(*france, 24, 18), right = PixelOf(*france, 40, 18);
    // The columns 8, 24 and 40 are the middles of three stripes of 16 pixels, and 18 is half the
    // height. The checks ask for a clear lead of one channel, not for exact shades.
    EXPECT_GT(left.b, left.r + 60) << left;
    EXPECT_GT(middle.r + middle.g + middle.b, 600) << middle;
    EXPECT_GT(right.r, right.b + 60) << right;
}

// Lookup does not fold case or trim spaces, and a miss gives null.
TEST_F(FlagAtlasTest, ANameThatIsNotExactFindsNothing) {
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->Find("fr"), nullptr);
    EXPECT_EQ(atlas->Find("FR "), nullptr);
    EXPECT_EQ(atlas->Find("XX"), nullptr);
    EXPECT_EQ(atlas->Find(""), nullptr);
}

TEST(SpriteAtlas, LoadsByCatalogueKeyThroughTheAssets) {
    Runtime runtime;
    Assets& assets = runtime.GetAssets();
    // The catalogue has to be read first, since the load below asks for a key and not a path.
    ASSERT_TRUE(assets.Keys().Read(assets.Root(), "catalogue.json"));
    AssetLoad<SpriteAtlas> load = assets.LoadAsync<SpriteAtlas>("flags");
    // The load is asynchronous; a frame is stepped before its result is looked at.
    runtime.StepFrame();
    ASSERT_TRUE(load.Succeeded()) << load.Error();
    EXPECT_NE(load.Result()->Find("JP"), nullptr);
}

class BadAtlasTest : public testing::Test {
protected:
    BadAtlasTest() : dir_(test::ScratchDirectory(testing::UnitTest::GetInstance()->current_test_info()->name())) {
        // The left half is red and the right half blue, so a sprite's colour tells which part of
        // the sheet it was cut from.
        test::WritePng(dir_ / "sheet.png", 20, 10, [](int x, int) { return x < 10 ? Rgb{255, 0, 0} : Rgb{0, 0, 255}; });
    }

    std::filesystem::path Write(const std::string& json) {
        auto file = dir_ / "atlas.json";
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // disk before the path is returned.
        std::ofstream(file) << json;
        return file;
    }

    std::filesystem::path dir_;
    log::Capture capture;
};

TEST_F(BadAtlasTest, ARectangleOutsideThePictureIsLeftOutAndTheOthersLoad) {
    // "wide" would end at 15 + 10 = 25 in a sheet 20 wide, and "odd" has a string among its
    // numbers. "blue" ends exactly at 20 and is still inside.
    auto file = Write(R"({"texture": "sheet.png", "sprites": {
        "red": [0, 0, 10, 10], "blue": [10, 0, 10, 10], "wide": [15, 0, 10, 10], "odd": [1, 2, "three", 4]}})");
    auto atlas = SpriteAtlas::Load(file);
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->Count(), 2u);
    ASSERT_NE(atlas->Find("blue"), nullptr);
    // Pixel (5, 5) of the sprite is (15, 5) of the sheet, in the blue half.
    EXPECT_EQ(PixelOf(*atlas->Find("blue"), 5, 5), (Rgb{0, 0, 255}));
    EXPECT_EQ(atlas->Find("wide"), nullptr);
    EXPECT_TRUE(capture.Has(log::Level::Error,
                            "Sprite atlas " + file.string() +
                                ": sprite \"wide\" needs [x, y, width, height] inside the 20x10 texture; left out"));
    EXPECT_TRUE(capture.HasContaining(log::Level::Error, "sprite \"odd\" needs"));
}

TEST_F(BadAtlasTest, AMissingPictureOrAMissingListLoadsNothing) {
    auto file = Write(R"({"texture": "nowhere.png", "sprites": {}})");
    EXPECT_EQ(SpriteAtlas::Load(file), nullptr);
    EXPECT_TRUE(capture.HasContaining(log::Level::Error, "Sprite atlas " + file.string() + ": cannot read its texture"));
    // This replaces the first file under the same name. The capture still holds the earlier
    // message, so the check below looks for words that message does not contain.
    file = Write(R"({"texture": "sheet.png"})");
    EXPECT_EQ(SpriteAtlas::Load(file), nullptr);
    EXPECT_TRUE(capture.HasContaining(log::Level::Error, "needs \"texture\""));
}

}  // namespace
}  // namespace kl
