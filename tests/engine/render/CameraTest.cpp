/*
 * Checks the camera's arithmetic without drawing a frame: world points go to pixels and back, a
 * viewport rect is cut to the screen, and cameras are ordered and picked by depth. The screen size
 * is an argument of each conversion, so no window has to match it. The letterbox tests run once
 * per Fit, which pairs a screen and a viewport with the pixels that the view's corners must land
 * on.
 */
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"

#include <gtest/gtest.h>

namespace kl {
namespace {

// Used for world units and for pixels alike, so it has to stay above float rounding at pixel
// values near 1000.
constexpr float kNear = 1e-3f;

class CameraTest : public testing::Test {
protected:
    Camera& MakeCamera(Vec3 position, float size = 5) {
        Node& node = runtime.GetScene().CreateNode("camera");
        node.SetPosition(position);
        Camera& camera = node.Add<Camera>();
        camera.SetOrthographicSize(size);
        return camera;
    }
    // GoogleTest builds a new fixture for each test, so no camera is left over from another one;
    // the draw-order test compares against an exact list and relies on that.
    Runtime runtime;
};

struct Fit {
    ScreenSize screen;
    Rect viewport;
    // Where the world view's top-left and bottom-right corners land, in pixels.
    Vec2 topLeft;
    Vec2 bottomRight;
};
// GoogleTest finds this by argument-dependent lookup and prints it, instead of the raw bytes, when
// a case fails.
void PrintTo(const Fit& f, std::ostream* out) { *out << f.screen.width << "x" << f.screen.height; }

class LetterboxTest : public CameraTest, public testing::WithParamInterface<Fit> {};

// The world camera at (0, 9.5) with a half-height of 5 shows x in [-2.8125, 2.8125] and
// y in [4.5, 14.5] inside a 9:16 viewport fitted to the screen.
TEST_P(LetterboxTest, CornersOfTheWorldViewLandOnTheViewportCorners) {
    Fit fit = GetParam();
    Camera& camera = MakeCamera({0, 9.5f, 0});
    camera.SetRect(fit.viewport);
    Vec3 topLeft = camera.WorldToScreenPoint({-2.8125f, 14.5f, 0}, fit.screen);
    Vec3 bottomRight = camera.WorldToScreenPoint({2.8125f, 4.5f, 0}, fit.screen);
    // Corners can fall between pixels, as at 656.25 or 281.25, so the conversion must not round to
    // whole ones.
    EXPECT_NEAR(topLeft.x, fit.topLeft.x, 0.05f);
    EXPECT_NEAR(topLeft.y, fit.topLeft.y, 0.05f);
    EXPECT_NEAR(bottomRight.x, fit.bottomRight.x, 0.05f);
    EXPECT_NEAR(bottomRight.y, fit.bottomRight.y, 0.05f);
}

TEST_P(LetterboxTest, WorldToScreenAndBackRoundTrips) {
    Fit fit = GetParam();
    Camera& camera = MakeCamera({0, 9.5f, 0});
    camera.SetRect(fit.viewport);
    // The last point lies outside the view, so the conversion must not clamp; its z of 3 has to
    // come back exactly.
    for (Vec3 world : {Vec3{0, 9.5f, 0}, Vec3{2.61f, 7.25f, 0}, Vec3{-2.5f, 14, 0}, Vec3{-4, 2, 3}}) {
        Vec3 back = camera.ScreenToWorldPoint(camera.WorldToScreenPoint(world, fit.screen), fit.screen);
        EXPECT_NEAR(back.x, world.x, kNear);
        EXPECT_NEAR(back.y, world.y, kNear);
        EXPECT_EQ(back.z, world.z);
    }
    // On the tall and the wide screen (0, 0) lies in a bar, so pixels outside the viewport have to
    // convert too.
    for (Vec3 screen : {Vec3{0, 0, 0}, Vec3{17, 903, 0}, Vec3{fit.topLeft.x, fit.topLeft.y, 0}}) {
        Vec3 back = camera.WorldToScreenPoint(camera.ScreenToWorldPoint(screen, fit.screen), fit.screen);
        EXPECT_NEAR(back.x, screen.x, kNear);
        EXPECT_NEAR(back.y, screen.y, kNear);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Screens, LetterboxTest,
    testing::Values(Fit{{540, 960}, {0, 0, 1, 1}, {0, 0}, {540, 960}},
                    // taller than 9:16: bars above and below, 240 px each
                    Fit{{1080, 2400}, {0, 0.1f, 1, 0.8f}, {0, 240}, {1080, 2160}},
                    // wider than 9:16: bars left and right
                    Fit{{1920, 1080}, {0.341797f, 0, 0.316406f, 1}, {656.25f, 0}, {1263.75f, 1080}},
                    // the viewport off centre: its lower-left origin puts it at the top
                    Fit{{1000, 1000}, {0, 0.5f, 0.28125f, 0.5f}, {0, 0}, {281.25f, 500}}),
    [](const testing::TestParamInfo<Fit>& info) {
        // The index keeps the names unique, as GoogleTest demands, even if two cases share a
        // screen size.
        return std::to_string(info.param.screen.width) + "x" + std::to_string(info.param.screen.height) + "_" +
               std::to_string(info.index);
    });

TEST_F(CameraTest, ScreenPointsAreTopLeftPixelsAndWorldYGrowsUp) {
    Camera& camera = MakeCamera({0, 9.5f, 0});
    ScreenSize screen{540, 960};
    Vec3 centre = camera.WorldToScreenPoint({0, 9.5f, 0}, screen);
    EXPECT_NEAR(centre.x, 270, kNear);
    EXPECT_NEAR(centre.y, 480, kNear);
    Vec3 higher = camera.WorldToScreenPoint({1, 10.5f, 0}, screen);
    EXPECT_NEAR(higher.x, 270 + 96, kNear);  // 960 px over 10 units
    EXPECT_NEAR(higher.y, 480 - 96, kNear);
    EXPECT_NEAR(camera.PixelsPerUnit(screen), 96, kNear);
}

TEST_F(CameraTest, TheRectReadsBackAsSetAndIsKeptInsideTheScreen) {
    Camera& camera = MakeCamera({});
    camera.SetRect({0, 0.089744f, 1, 0.820513f});
    EXPECT_EQ(camera.GetRect(), (Rect{0, 0.089744f, 1, 0.820513f}));
    // The part outside is cut off, not shifted in: x runs from -0.25 to 0.75 and keeps 0 to 0.75,
    // y runs from 0.5 to 1.5 and keeps 0.5 to 1.
    camera.SetRect({-0.25f, 0.5f, 1, 1});
    Rect clamped = camera.GetRect();
    EXPECT_FLOAT_EQ(clamped.x, 0);
    EXPECT_FLOAT_EQ(clamped.width, 0.75f);
    EXPECT_FLOAT_EQ(clamped.y, 0.5f);
    EXPECT_FLOAT_EQ(clamped.height, 0.5f);
}

TEST_F(CameraTest, CamerasDrawInDepthOrderAndTheLastThatSeesALayerMeetsThePointer) {
    Camera& world = MakeCamera({});
    Camera& ui = MakeCamera({});
    Camera& back = MakeCamera({});
    ui.SetDepth(2);
    ui.SetCulling(CullingMask::UI);
    back.SetDepth(-1);
    // At depth 5 this camera would come last and win both layers if disabled cameras were counted.
    Camera& off = MakeCamera({});
    off.SetDepth(5);
    off.SetEnabled(false);
    EXPECT_EQ(CamerasInDrawOrder(runtime.GetScene()), (std::vector<Camera*>{&back, &world, &ui}));
    EXPECT_EQ(CameraFor(runtime.GetScene(), Layer::World), &world);
    EXPECT_EQ(CameraFor(runtime.GetScene(), Layer::UI), &ui);
    // Now both world and ui see the World layer, and ui wins because its depth of 2 draws later.
    ui.SetCulling(CullingMask::Everything);
    EXPECT_EQ(CameraFor(runtime.GetScene(), Layer::World), &ui);
}

}  // namespace
}  // namespace kl
