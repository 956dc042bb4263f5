#include "engine/log/Log.h"
#include "engine/render/Sprite.h"
#include "tests/engine/render/Pictures.h"

#include <gtest/gtest.h>

#include <fstream>

namespace kl {
namespace {

const std::filesystem::path kSprites = std::filesystem::path(KITLINE_CONTENT_DIR) / "sprites";

TEST(Sprite, AnSvgHasItsRootSizeAndRasterisesAtAnySize) {
    auto sprite = Sprite::Load(kSprites / "man.svg");
    ASSERT_NE(sprite, nullptr);
    EXPECT_TRUE(sprite->IsVector());
    EXPECT_EQ(sprite->Width(), 45);
    EXPECT_EQ(sprite->Height(), 70);
    for (auto [w, h] : {std::pair{90, 140}, std::pair{9, 14}, std::pair{45, 200}}) {
        SurfacePtr picture = sprite->Picture(w, h);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->w, w);
        EXPECT_EQ(picture->h, h);
    }
}

TEST(Sprite, AnSvgSizedInOtherUnitsGetsTheSizeItIsDrawnAt) {
    auto file = test::ScratchDirectory("sprite") / "inch.svg";
    std::ofstream(file) << R"(<svg width="1in" height="0.5in"><rect width="5" height="5"/></svg>)";
    auto sprite = Sprite::Load(file);
    ASSERT_NE(sprite, nullptr);
    EXPECT_TRUE(sprite->IsVector());
    EXPECT_EQ(sprite->Width(), 96);
    EXPECT_EQ(sprite->Height(), 48);
}

TEST(Sprite, APngKeepsItsOwnSize) {
    auto file = test::ScratchDirectory("sprite") / "dot.png";
    test::WritePng(file, 7, 5, [](int, int) { return test::Rgb{10, 20, 30}; });
    auto sprite = Sprite::Load(file);
    ASSERT_NE(sprite, nullptr);
    EXPECT_FALSE(sprite->IsVector());
    EXPECT_EQ(sprite->Width(), 7);
    SurfacePtr picture = sprite->Picture(70, 50);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->w, 7);
    EXPECT_EQ(picture->h, 5);
}

TEST(Sprite, EachLoadHasItsOwnId) {
    auto a = Sprite::Load(kSprites / "cat.svg");
    auto b = Sprite::Load(kSprites / "cat.svg");
    ASSERT_TRUE(a && b);
    EXPECT_NE(a->Id(), b->Id());
}

TEST(Sprite, AMissingOrBrokenFileIsReportedByName) {
    log::Capture capture;
    auto dir = test::ScratchDirectory("broken");
    EXPECT_EQ(Sprite::Load(dir / "absent.svg"), nullptr);
    EXPECT_TRUE(capture.Has(log::Level::Error, "sprite " + (dir / "absent.svg").string() + ": cannot read the file"));
    std::ofstream(dir / "junk.png") << "this is no picture";
    EXPECT_EQ(Sprite::Load(dir / "junk.png"), nullptr);
    EXPECT_TRUE(capture.HasContaining(log::Level::Error, "sprite " + (dir / "junk.png").string() +
                                                             ": not a picture SDL_image can read"));
}

}  // namespace
}  // namespace kl
