// Images drawn by the UI camera on a headless 540 x 960 frame: one UI unit is one pixel,
// UI (0, 0) is pixel (270, 480), and screen groups multiply the drawn alpha.
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenGroup.h"
#include "tests/engine/render/Pictures.h"

#include <gtest/gtest.h>

namespace kl {
namespace {

using test::Png;
using test::Rgb;

// Draws white images through a real Runtime and checks single pixels of the saved frame. The
// constructor sets up the UI camera and a 40 x 40 white sprite, Place puts that sprite on a node,
// and Frame steps the runtime once, saves the screenshot and reads it back. Whatever a test
// changes must therefore be set before it calls Frame.
class ImageTest : public testing::Test {
protected:
    ImageTest() : dir_(test::ScratchDirectory(testing::UnitTest::GetInstance()->current_test_info()->name())) {
        Node& cameraNode = Scene().CreateNode("UI Camera");
        auto& camera = cameraNode.Add<Camera>();
        // The size is half the visible height: 2 * 480 units over 960 pixels gives one pixel a
        // unit.
        camera.SetOrthographicSize(480);
        camera.SetCulling(CullingMask::UI);
        auto file = dir_ / "white.png";
        test::WritePng(file, 40, 40, [](int, int) { return Rgb{255, 255, 255}; });
        white_ = Sprite::Load(file);
    }

    kl::Scene& Scene() { return runtime.GetScene(); }

    Image& Place(Node& node, Vec3 position) {
        node.SetPosition(position);
        auto& image = node.Add<Image>();
        image.SetSprite(white_);
        return image;
    }

    Png Frame() {
        runtime.StepFrame();
        auto file = dir_ / "frame.png";
        // An ASSERT cannot be used in a function that returns a value, so the tests check Loaded()
        // themselves before they read pixels.
        EXPECT_TRUE(runtime.GetRenderer().SaveScreenshot(file));
        return Png(file);
    }

    Runtime runtime{{Display::Headless, 540, 960}};

private:
    std::filesystem::path dir_;
    std::shared_ptr<Sprite> white_;
};

TEST_F(ImageTest, AnImageIsCentredOnItsNodeAtItsSizeInUiUnits) {
    // The centre lands on pixel (270 + 100, 480 - 200) = (370, 280), as UI y points up and picture
    // y down; half the size, 30 and 10, reaches out from there.
    Image& image = Place(Scene().CreateNode("icon"), {100, 200, 0});
    image.SetSize({60, 20});
    Png frame = Frame();
    ASSERT_TRUE(frame.Loaded());
    // Covers x 340..399 and y 270..289 on screen.
    EXPECT_EQ(frame.At(341, 271), (Rgb{255, 255, 255}));
    EXPECT_EQ(frame.At(398, 288), (Rgb{255, 255, 255}));
    // The inner probes sit one pixel inside the edges and these two pixels outside, so rounding at
    // an edge cannot decide the result.
    EXPECT_EQ(frame.At(338, 280), (Rgb{0, 0, 0}));
    EXPECT_EQ(frame.At(370, 291), (Rgb{0, 0, 0}));
}

TEST_F(ImageTest, NestedScreenGroupsMultiplyTheDrawnAlpha) {
    Node& outer = Scene().CreateNode("outer");
    outer.Add<ScreenGroup>().SetAlpha(0.5f);
    Node& inner = Scene().CreateNode("inner", &outer);
    inner.Add<ScreenGroup>().SetAlpha(0.5f);
    Image& image = Place(Scene().CreateNode("icon", &inner), {0, 0, 0});
    image.SetColor({1, 1, 1, 0.8f});
    // Both groups are above the icon, so 0.5 * 0.5 * 0.8 = 0.2.
    EXPECT_FLOAT_EQ(image.DrawnAlpha(), 0.2f);
    Png frame = Frame();
    ASSERT_TRUE(frame.Loaded());
    Rgb centre = frame.At(270, 480);  // white at 0.2 over black: 51
    EXPECT_NEAR(centre.r, 51, 1);
    EXPECT_NEAR(centre.g, 51, 1);
    EXPECT_NEAR(centre.b, 51, 1);
}

TEST_F(ImageTest, AFullyFadedGroupHidesItsImages) {
    Node& panel = Scene().CreateNode("panel");
    panel.Add<ScreenGroup>().SetAlpha(0);
    Place(Scene().CreateNode("icon", &panel), {0, 0, 0});
    Png frame = Frame();
    // Without a loaded picture, black at the centre would prove nothing.
    ASSERT_TRUE(frame.Loaded());
    EXPECT_EQ(frame.At(270, 480), (Rgb{0, 0, 0}));
}

}  // namespace
}  // namespace kl
