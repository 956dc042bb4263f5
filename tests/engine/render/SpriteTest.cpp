/*
 * Loads SVG and PNG files as sprites and checks their sizes, the surfaces they hand out and the
 * errors a failed load logs. An SVG is drawn anew at the size asked for, while a PNG keeps the
 * size of its file. The pictures come from the content directory or are written to a scratch
 * directory just before loading. The banding test also draws its SVG in one go through ResizeSvg
 * and SDL_image and compares the two results byte by byte.
 */
#include "engine/log/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/SvgSizing.h"
#include "tests/engine/render/Pictures.h"

#include <gtest/gtest.h>

#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace kl {
namespace {

const std::filesystem::path kSprites = std::filesystem::path(KITLINE_CONTENT_DIR) / "sprites";

TEST(Sprite, AnSvgHasItsRootSizeAndRasterisesAtAnySize) {
    auto sprite = Sprite::Load(kSprites / "man.svg");
    ASSERT_NE(sprite, nullptr);
    EXPECT_TRUE(sprite->IsVector());
    EXPECT_EQ(sprite->Width(), 45);
    EXPECT_EQ(sprite->Height(), 70);
    // Twice the root size, a fifth of it, and a size of another shape: 45 x 200 must be filled
    // exactly, not fitted with the proportions kept.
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
    // SVG counts 96 pixels to the inch, so 1in by 0.5in is 96 x 48.
    EXPECT_EQ(sprite->Width(), 96);
    EXPECT_EQ(sprite->Height(), 48);
}

TEST(Sprite, ALargePictureDrawnInBandsIsTheWholeDrawing) {
    // Shapes and a gradient across every band boundary, drawn large enough to be banded.
    // (Long slanted straight edges are left out: the reader steps along an edge in fixed
    // point, drifting by a pixel over hundreds of rows, and a band starts that afresh.)
    auto file = test::ScratchDirectory("sprite") / "bands.svg";
    // The raw string needs its own delimiter, because the gradient reference in the text contains
    // a closing bracket followed by a quote, which would end a plain one.
    std::ofstream(file) << R"svg(<svg width="60" height="90" viewBox="0 0 60 90">
        <defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="90" gradientUnits="userSpaceOnUse">
          <stop offset="0" stop-color="#204080"/><stop offset="1" stop-color="#f0c040"/></linearGradient></defs>
        <rect width="60" height="90" fill="url(#g)"/>
        <circle cx="30" cy="45" r="28" fill="#c03030" fill-opacity="0.6"/>
        <ellipse cx="20" cy="30" rx="15" ry="25" fill="none" stroke="#ffffff" stroke-width="2"/></svg>)svg";
    auto sprite = Sprite::Load(file);
    ASSERT_NE(sprite, nullptr);
    SurfacePtr banded = sprite->Picture(400, 600);
    ASSERT_NE(banded, nullptr);
    ASSERT_EQ(banded->w, 400);
    ASSERT_EQ(banded->h, 600);
    std::ifstream in(file);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Builds the reference picture: the same text at 400 x 600, with 60 x 90 as its natural size,
    // drawn whole.
    auto sized = ResizeSvg(text, 400, 600, 60, 90);
    ASSERT_TRUE(sized.has_value());
    // The stream only points into `sized`, which must stay alive during the call; the final 1
    // makes SDL_image close the stream.
    SurfacePtr whole(IMG_Load_RW(SDL_RWFromConstMem(sized->data(), static_cast<int>(sized->size())), 1));
    ASSERT_NE(whole, nullptr);
    // The loop below compares raw bytes, which means something only if both surfaces lay out their
    // pixels alike.
    ASSERT_EQ(whole->format->format, banded->format->format);
    // Each band is placed by floats of its own, so a few edge pixels are smoothed a little
    // apart; no more than a thousandth of the picture, by no more than a few levels.
    int apart = 0, worst = 0;
    for (int y = 0; y < 600; ++y) {
        // Rows are found by each surface's own pitch, since a row may be padded and the two
        // pitches need not match.
        const auto* a = static_cast<const Uint8*>(banded->pixels) + y * banded->pitch;
        const auto* b = static_cast<const Uint8*>(whole->pixels) + y * whole->pitch;
        for (int i = 0; i < 400 * 4; ++i) {
            // Counts differing bytes, not pixels: one pixel can add up to four.
            apart += a[i] != b[i] ? 1 : 0;
            worst = std::max(worst, std::abs(a[i] - b[i]));
        }
    }
    EXPECT_LE(worst, 16);
    // The limit works out at 960 of the 960000 bytes.
    EXPECT_LT(apart, 400 * 600 * 4 / 1000);
}

TEST(Sprite, APngKeepsItsOwnSize) {
    auto file = test::ScratchDirectory("sprite") / "dot.png";
    test::WritePng(file, 7, 5, [](int, int) { return test::Rgb{10, 20, 30}; });
    auto sprite = Sprite::Load(file);
    ASSERT_NE(sprite, nullptr);
    EXPECT_FALSE(sprite->IsVector());
    EXPECT_EQ(sprite->Width(), 7);
    // Ten times the size is asked for and 7 x 5 comes back, so a caller must read the size from
    // the surface and not assume its own request.
    SurfacePtr picture = sprite->Picture(70, 50);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->w, 7);
    EXPECT_EQ(picture->h, 5);
}

TEST(Sprite, EachLoadHasItsOwnId) {
    auto a = Sprite::Load(kSprites / "cat.svg");
    auto b = Sprite::Load(kSprites / "cat.svg");
    ASSERT_TRUE(a && b);
    // The id belongs to the load and not to the path, so equal files still have different ids.
    EXPECT_NE(a->Id(), b->Id());
}

TEST(Sprite, AMissingOrBrokenFileIsReportedByName) {
    log::Capture capture;
    auto dir = test::ScratchDirectory("broken");
    EXPECT_EQ(Sprite::Load(dir / "absent.svg"), nullptr);
    EXPECT_TRUE(capture.Has(log::Level::Error, "sprite " + (dir / "absent.svg").string() + ": cannot read the file"));
    std::ofstream(dir / "junk.png") << "this is no picture";
    EXPECT_EQ(Sprite::Load(dir / "junk.png"), nullptr);
    // Only part of the line is matched here, so whatever follows this text may vary.
    EXPECT_TRUE(capture.HasContaining(log::Level::Error, "sprite " + (dir / "junk.png").string() +
                                                             ": not a picture SDL_image can read"));
}

}  // namespace
}  // namespace kl
