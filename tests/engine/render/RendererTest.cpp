/*
 * Draws real frames and reads single pixels back to check what the renderer puts on screen. A test
 * sets up the camera, places sprites and calls Frame(), which steps the runtime once, saves a
 * screenshot and loads that PNG again. Expected pixels follow from the fixture's camera: 96 pixels
 * per world unit, with world y 9.5 on the middle row. A few tests take no picture and instead ask
 * textures, render textures or the log about their state.
 */
#include "engine/log/Log.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Runtime.h"
#include "tests/engine/render/Pictures.h"

#include <gtest/gtest.h>

#include <fstream>

namespace kl {
namespace {

using test::Png;
using test::Rgb;

const Rgb kRed{255, 0, 0}, kBlue{0, 0, 255}, kGreen{0, 255, 0}, kBlack{0, 0, 0};
const Rgb kBackground{51, 51, 51};  // the world camera's clear colour, 0.2 grey

// A headless 540 x 960 frame with the world camera at (0, 9.5), half-height 5: 96 pixels
// per world unit, the world origin of the view at pixel (270, 480).
class RendererTest : public testing::Test {
protected:
    // The directory is asked for under the name of the running test, because frame.png and the
    // sprite files have the same names in many tests.
    RendererTest() : dir_(test::ScratchDirectory(testing::UnitTest::GetInstance()->current_test_info()->name())) {
        Node& node = Scene().CreateNode("world camera");
        node.SetPosition({0, 9.5f, 0});
        camera = &node.Add<Camera>();
        camera->SetBackground(true, {0.2f, 0.2f, 0.2f, 1});
    }

    kl::Scene& Scene() { return runtime.GetScene(); }
    Renderer& Render() { return runtime.GetRenderer(); }

    // A PNG sprite of 100 x 100 px (one world unit) in one colour, or split in halves.
    std::shared_ptr<Sprite> Square(const std::string& name, Rgb left, Rgb right) {
        // The file is named after `name` alone, so two different pictures in one test need
        // different names, or the second overwrites the first.
        auto file = dir_ / (name + ".png");
        // The split falls between columns 49 and 50, which makes both halves 50 pixels wide.
        test::WritePng(file, 100, 100, [&](int x, int) { return x < 50 ? left : right; });
        return Sprite::Load(file);
    }
    std::shared_ptr<Sprite> Square(const std::string& name, Rgb colour) { return Square(name, colour, colour); }

    // Returns the new renderer so that a test can change one more setting on it or reach its node.
    // Nothing is drawn before the next Frame().
    SpriteRenderer& Place(std::shared_ptr<Sprite> sprite, Vec3 position) {
        Node& node = Scene().CreateNode("sprite");
        node.SetPosition(position);
        auto& renderer = node.Add<SpriteRenderer>();
        renderer.SetSprite(std::move(sprite));
        return renderer;
    }

    Png Frame() {
        // The step has to come before the screenshot, which shows the last frame drawn and fails
        // when there has been none.
        runtime.StepFrame();
        auto file = dir_ / "frame.png";
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which does not compile
        // in a function that returns a Png.
        EXPECT_TRUE(Render().SaveScreenshot(file));
        return Png(file);
    }

    Runtime runtime{{Display::Headless, 540, 960}};
    Camera* camera = nullptr;

private:
    std::filesystem::path dir_;
};

TEST_F(RendererTest, AKnownSpriteLandsOnTheExpectedPixels) {
    // One world unit square at (1, 9.5): 96 px wide, centred on pixel (366, 480), so it
    // covers x 318..413 and y 432..527.
    Place(Square("red", kRed), {1, 9.5f, 0});
    Png frame = Frame();
    ASSERT_TRUE(frame.Loaded());
    EXPECT_EQ(frame.Width(), 540);
    EXPECT_EQ(frame.Height(), 960);
    for (auto [x, y] : {std::pair{366, 480}, {318, 432}, {413, 527}, {318, 527}, {413, 432}})
        EXPECT_EQ(frame.At(x, y), kRed) << x << ", " << y;
    // The first four points lie one pixel beyond an edge each, so a shift or a size error of a
    // single pixel shows up.
    for (auto [x, y] : {std::pair{317, 480}, {414, 480}, {366, 431}, {366, 528}, {10, 10}})
        EXPECT_EQ(frame.At(x, y), kBackground) << x << ", " << y;
}

TEST_F(RendererTest, TheBarsOutsideALetterboxedViewportTakeTheBarColour) {
    runtime.GetPlatform().Resize(540, 1200);
    camera->SetRect({0, 0.1f, 1, 0.8f});  // 960 px tall, 120 px bars above and below
    Render().SetBarColor({0, 0, 1, 1});
    // 0.8 of 1200 rows is 960, as in the default frame, so the scale is still 96 pixels per unit
    // and the square covers columns 222..317.
    Place(Square("red", kRed), {0, 9.5f, 0});
    Png frame = Frame();
    ASSERT_EQ(frame.Height(), 1200);
    EXPECT_EQ(frame.At(270, 119), kBlue);
    EXPECT_EQ(frame.At(270, 120), kBackground);
    EXPECT_EQ(frame.At(270, 1079), kBackground);
    EXPECT_EQ(frame.At(270, 1080), kBlue);
    EXPECT_EQ(frame.At(270, 600), kRed);  // the view's centre is the screen's centre
    EXPECT_EQ(frame.At(270 - 48, 600), kRed);
    EXPECT_EQ(frame.At(270 - 49, 600), kBackground);
}

TEST_F(RendererTest, ASpriteOutsideTheViewportIsClippedAtItsEdge) {
    runtime.GetPlatform().Resize(1080, 960);
    camera->SetRect({0.25f, 0, 0.5f, 1});  // pillarbox: x 270..809
    // The viewport's centre is column 540, and -2.8125 * 96 = -270 puts the square's centre on
    // column 270. Its left 48 columns fall on the bar and must be cut off; the right 48, 270..317,
    // stay.
    Place(Square("red", kRed), {-2.8125f, 9.5f, 0});  // centred on the left edge
    Png frame = Frame();
    // No bar colour is set in this test, so the bar shows black, even though the unclipped square
    // would reach back to column 222.
    EXPECT_EQ(frame.At(269, 480), kBlack);
    EXPECT_EQ(frame.At(270, 480), kRed);
    EXPECT_EQ(frame.At(317, 480), kRed);
    EXPECT_EQ(frame.At(318, 480), kBackground);
}

// One case: the sort orders of the red square, placed first, and the green square, placed second,
// with the colour expected where they overlap.
struct Overlap {
    int firstOrder;
    int secondOrder;
    Rgb onTop;
};
// GoogleTest finds this function by argument lookup and uses it to print the parameter in its
// messages.
void PrintTo(const Overlap& o, std::ostream* out) { *out << o.firstOrder << " under/over " << o.secondOrder; }

class SortOrderTest : public RendererTest, public testing::WithParamInterface<Overlap> {};

TEST_P(SortOrderTest, HigherSortOrderDrawsOnTopAndEqualOrdersKeepHierarchyOrder) {
    Place(Square("red", kRed), {0, 9.5f, 0}).SetSortOrder(GetParam().firstOrder);
    Place(Square("green", kGreen), {0.25f, 9.5f, 0}).SetSortOrder(GetParam().secondOrder);
    // Red covers columns 222..317 and green, 24 pixels further right, 246..341, so column 290 lies
    // in both.
    EXPECT_EQ(Frame().At(290, 480), GetParam().onTop);
}

// Equal orders let the later node win, which is green. With -3 against -5 the red square has the
// higher order and stays on top, although it was placed first.
INSTANTIATE_TEST_SUITE_P(Orders, SortOrderTest,
                         testing::Values(Overlap{0, 0, kGreen}, Overlap{1, 0, kRed}, Overlap{0, 1, kGreen},
                                         Overlap{-3, -5, kRed}),
                         [](const testing::TestParamInfo<Overlap>& info) {
                             // GoogleTest allows only letters, digits and underscores in a case
                             // name, so a minus sign is spelled out: -3 and -5 give
                             // Firstminus3Secondminus5.
                             auto name = [](int order) { return (order < 0 ? "minus" : "") + std::to_string(std::abs(order)); };
                             return "First" + name(info.param.firstOrder) + "Second" + name(info.param.secondOrder);
                         });

TEST_F(RendererTest, TheTintMultipliesTheColourAndItsAlphaBlends) {
    // Over black, the blended pixel holds nothing but the sprite's own share, which keeps the
    // expected value simple.
    camera->SetBackground(true, {0, 0, 0, 1});
    Place(Square("white", {255, 255, 255}), {-1, 9.5f, 0}).SetColor({1, 0, 0, 0.5f});
    Place(Square("white", {255, 255, 255}), {1, 9.5f, 0}).SetColor({1, 1, 1, 0});
    Png frame = Frame();
    Rgb half = frame.At(270 - 96, 480);
    // Red at half alpha over black is 0.5 * 255 = 127.5; the tolerance takes up the rounding.
    EXPECT_NEAR(half.r, 128, 2);
    EXPECT_EQ(half.g, 0);
    EXPECT_EQ(frame.At(270 + 96, 480), kBlack);
}

TEST_F(RendererTest, FlipsAndNegativeScalesMirrorTheSprite) {
    // All three renderers share this one sprite, so mirroring must come from the renderer or the
    // node and leave the sprite unchanged.
    auto halves = Square("halves", kRed, kBlue);
    Place(halves, {-2, 9.5f, 0});
    Place(halves, {0, 9.5f, 0}).SetFlip(true, false);
    Place(halves, {2, 9.5f, 0}).GetNode().SetLocalScale({-1, 1, 1});
    Png frame = Frame();
    // Samples 24 pixels left of a square's centre, the middle of its left half. For worldX -2 that
    // is 270 - 192 - 24 = column 54.
    auto leftOf = [&](float worldX) { return frame.At(static_cast<int>(270 + worldX * 96 - 24), 480); };
    EXPECT_EQ(leftOf(-2), kRed);
    EXPECT_EQ(leftOf(0), kBlue);
    EXPECT_EQ(leftOf(2), kBlue);
}

TEST_F(RendererTest, TheNodeTurnsTheSpriteCounterClockwise) {
    // Turned 90 degrees counter-clockwise, the left (red) half ends at the bottom.
    Place(Square("halves", kRed, kBlue), {0, 9.5f, 0}).GetNode().SetEulerAngles({0, 0, 90});
    Png frame = Frame();
    // Image rows count downwards, so +24 is below the centre and -24 above it.
    EXPECT_EQ(frame.At(270, 480 + 24), kRed);
    EXPECT_EQ(frame.At(270, 480 - 24), kBlue);
}

TEST_F(RendererTest, TurnedOpaqueSpritesLeaveWhatIsBehindTheirCorners) {
    // Thin and tall like rope links, turned a little or a lot: the corners of their
    // bounding boxes they do not cover keep the background.
    auto red = Square("red", kRed);
    // Six links one unit apart, from x -2.5 to 2.5, stand 96 pixels from each other and cannot
    // touch at any angle.
    float x = -2.5f;
    for (float degrees : {1.0f, 3.0f, 7.0f, 20.0f, 45.0f, 160.0f}) {
        auto& link = Place(red, {x, 9.5f, 0});
        link.GetNode().SetEulerAngles({0, 0, degrees});
        link.SetSizeOverride({0.1f, 0.4f});
        x += 1;
    }
    Png frame = Frame();
    int black = 0, reds = 0;
    for (int py = 0; py < frame.Height(); ++py)
        for (int px = 0; px < frame.Width(); ++px) {
            // The background is grey and the sprites are red, so a pure black pixel can only come
            // from a corner that was drawn without being covered.
            black += frame.At(px, py) == kBlack ? 1 : 0;
            reds += frame.At(px, py) == kRed ? 1 : 0;
        }
    EXPECT_EQ(black, 0);
    // A link of 0.1 x 0.4 units covers about 9.6 x 38.4 = 369 pixels. Asking for more than 200 on
    // average leaves room for blended edges and still proves that the links were drawn.
    EXPECT_GT(reds, 6 * 200);
}

TEST_F(RendererTest, ATextureKnowsWhetherEveryPixelCovers) {
    struct Case {
        Uint32 format;
        Uint32 pixel;
        bool opaque;
    };
    // RGBA32 names a byte order, so on a little-endian machine alpha is the top byte and
    // 0x80ffffff is half transparent. RGB888 has no alpha, so the zero top byte of its pixel must
    // not count as transparent.
    for (Case c : {Case{SDL_PIXELFORMAT_RGBA32, 0xffffffff, true}, Case{SDL_PIXELFORMAT_RGBA32, 0x80ffffff, false},
                   Case{SDL_PIXELFORMAT_RGB888, 0x00123456, true}}) {
        SurfacePtr picture(SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, c.format));
        ASSERT_NE(picture, nullptr);
        SDL_FillRect(picture.get(), nullptr, 0xffffffff);
        // With three 4-byte pixels to a row there is no padding, so index 4 is column 1 of row 1.
        // A check that looked only at the first row or the first pixel would miss it.
        static_cast<Uint32*>(picture->pixels)[4] = c.pixel;  // one pixel on the second row
        auto texture = Render().CreateTexture(*picture);
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->Opaque(), c.opaque) << std::hex << c.pixel;
    }
}

TEST_F(RendererTest, AScreenshotReadsTheLatestFrame) {
    auto& square = Place(Square("red", kRed), {0, 9.5f, 0});
    EXPECT_EQ(Frame().At(270, 480), kRed);
    square.SetEnabled(false);
    // Both calls save to the same frame.png, so the second picture must be read from the new frame
    // and not repeat the first.
    EXPECT_EQ(Frame().At(270, 480), kBackground);
}

TEST_F(RendererTest, AnSvgIsRasterisedAtTheSizeItIsDrawn) {
    // A 10 x 10 px picture split into red and green halves, drawn ten times its size: a
    // stretched bitmap would blur the seam, a rasterised SVG keeps it one pixel sharp.
    auto file = test::ScratchDirectory("svg") / "halves.svg";
    // The stream is a temporary: it is closed, and the text written out, at the end of this
    // statement, before Load opens the file.
    std::ofstream(file) << R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" viewBox="0 0 10 10">)"
                        << R"(<rect x="0" y="0" width="5" height="10" fill="#ff0000"/>)"
                        << R"(<rect x="5" y="0" width="5" height="10" fill="#00ff00"/></svg>)";
    auto sprite = Sprite::Load(file);
    ASSERT_NE(sprite, nullptr);
    // At 100 pixels to the unit the picture is 0.1 units wide; the scale of ten makes it one unit,
    // or 96 screen pixels.
    Place(sprite, {0, 9.5f, 0}).GetNode().SetLocalScale({10, 10, 1});
    Png frame = Frame();
    // 96 px wide from x 222: red 222..269, green 270..317.
    EXPECT_EQ(frame.At(222, 480), kRed);
    EXPECT_EQ(frame.At(269, 480), kRed);
    EXPECT_EQ(frame.At(270, 480), kGreen);
    EXPECT_EQ(frame.At(317, 480), kGreen);
    EXPECT_EQ(frame.At(318, 480), kBackground);
}

TEST_F(RendererTest, ASizeOverrideReplacesTheSpritesOwnSize) {
    auto& sprite = Place(Square("red", kRed), {0, 9.5f, 0});
    // 2 x 0.5 units are 192 x 48 pixels, columns 174..365 and rows 456..503. Column 175 is red
    // only with the new width, and row 455 is background only with the new height.
    sprite.SetSizeOverride({2, 0.5f});
    EXPECT_FLOAT_EQ(sprite.WorldSize().x, 2);
    Png frame = Frame();
    EXPECT_EQ(frame.At(270 - 95, 480), kRed);
    EXPECT_EQ(frame.At(270, 480 - 25), kBackground);
}

TEST_F(RendererTest, DisabledAndInactiveSpritesAndOtherLayersAreNotDrawn) {
    Place(Square("red", kRed), {-2, 9.5f, 0}).SetEnabled(false);
    Place(Square("red", kRed), {0, 9.5f, 0}).GetNode().SetActive(false);
    // The fixture's camera keeps its default culling, which must leave out the UI layer.
    Place(Square("red", kRed), {2, 9.5f, 0}).SetLayer(Layer::UI);
    Png frame = Frame();
    // Two units are 192 pixels, so these columns are the centres of the three squares.
    for (int x : {270 - 192, 270, 270 + 192}) EXPECT_EQ(frame.At(x, 480), kBackground);
}

TEST_F(RendererTest, AUiCameraDrawsTheUiLayerOverTheWorld) {
    Node& node = Scene().CreateNode("ui camera");
    auto& ui = node.Add<Camera>();
    ui.SetOrthographicSize(480);  // one unit per reference pixel
    ui.SetCulling(CullingMask::UI);
    ui.SetDepth(1);
    // The UI camera's node stays at the origin, so (100, 0) lands on pixel (370, 480).
    auto& badge = Place(Square("green", kGreen), {100, 0, 0});
    badge.SetLayer(Layer::UI);
    badge.SetSizeOverride({20, 20});
    Place(Square("red", kRed), {100.0f / 96, 9.5f, 0});  // the same place, in the world
    Png frame = Frame();
    EXPECT_EQ(frame.At(370, 480), kGreen);
    // Column 385 is past the badge, which covers 360..379, but inside the red square. The UI
    // camera must therefore leave standing what the world camera drew.
    EXPECT_EQ(frame.At(370 + 15, 480), kRed);
}

TEST_F(RendererTest, TheDebugOverlayDrawsItsLinesOverTheWorldOnlyWhenOn) {
    // The lines are supplied while the overlay is still off, so the first frame proves that having
    // a source is not enough to draw them.
    Render().SetDebugLines([] { return std::vector<DebugLine>{{{-2, 9.5f}, {2, 9.5f}, {0, 1, 0, 1}}}; });
    Place(Square("red", kRed), {0, 9.5f, 0});
    EXPECT_EQ(Frame().At(270, 480), kRed);
    Render().ToggleDebugOverlay();
    EXPECT_TRUE(Render().DebugOverlay());
    Png frame = Frame();
    EXPECT_EQ(frame.At(270, 480), kGreen);
    // Column 120 is outside the red square but on the line, which runs from column 78 to 462.
    EXPECT_EQ(frame.At(270 - 150, 480), kGreen);
    EXPECT_EQ(frame.At(270, 470), kRed);
}

TEST_F(RendererTest, AScreenshotBeforeAnyFrameFailsWithALine) {
    log::Capture capture;
    // The fixture's own directory is private to it, so a test that names its own file asks for
    // another one.
    auto file = test::ScratchDirectory("early") / "shot.png";
    EXPECT_FALSE(Render().SaveScreenshot(file));
    EXPECT_TRUE(capture.Has(log::Level::Error, "screenshot " + file.string() + ": no frame has been drawn yet"));
    // A failed screenshot must not leave an empty or partial file behind.
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(RendererTest, ARenderTextureIsMadeAgainOnTheNextUseAfterItsRelease) {
    RenderTexture target(4, 2);
    EXPECT_FALSE(target.IsCreated());
    Texture* first = target.Acquire(Render());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Width(), 4);
    EXPECT_EQ(first->Height(), 2);
    target.Release();
    EXPECT_FALSE(target.IsCreated());
    std::vector<std::uint32_t> pixels(8, 0xffffffff);
    // Upload comes straight after Release, with no Acquire between, so it has to create the
    // texture itself. The pitch is in bytes: 4 pixels of 4 bytes make 16.
    EXPECT_TRUE(target.Upload(Render(), pixels.data(), 16));
    EXPECT_TRUE(target.IsCreated());
}

TEST_F(RendererTest, ARenderTextureThatOutlivesItsRendererForgetsItsHandle) {
    RenderTexture target(4, 4);
    {
        // This runtime and its renderer are destroyed at the closing brace, while `target`,
        // declared outside the block, lives on.
        Runtime other({Display::Headless, 8, 8});
        ASSERT_NE(target.Acquire(other.GetRenderer()), nullptr);
    }
    target.Release();  // must not touch the freed renderer
    EXPECT_FALSE(target.IsCreated());
}

}  // namespace
}  // namespace kl
