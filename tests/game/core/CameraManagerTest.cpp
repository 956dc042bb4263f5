/*
 * Checks that CameraManager fits a centred 9:16 viewport into screens of different shapes. The
 * table kFits is used twice: straight through FitViewport, and by resizing a running screen and
 * reading both cameras after the same frame. The resize is made from a component's OnFrame, so the
 * manager's late step sees the new size within that frame.
 */
#include "game/core/CameraManager.h"

#include "engine/runtime/Runtime.h"

#include <gtest/gtest.h>

namespace kl {
namespace {

void ExpectRect(Rect actual, Rect expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-6f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-6f) << what;
    EXPECT_NEAR(actual.width, expected.width, 1e-6f) << what;
    EXPECT_NEAR(actual.height, expected.height, 1e-6f) << what;
}

struct Fit {
    ScreenSize screen;
    Rect viewport;
};
const Fit kFits[] = {
    {{1080, 1920}, {0, 0, 1, 1}},  // exactly 9:16 takes the bars-above-and-below branch with s = 1
    {{1080, 2400}, {0, 0.1f, 1, 0.8f}},
    {{1080, 2340}, {0, 0.089744f, 1, 0.820513f}},
    {{768, 1024}, {0.125f, 0, 0.75f, 1}},
    {{1920, 1080}, {0.341797f, 0, 0.316406f, 1}},
};

std::string Name(ScreenSize s) { return std::to_string(s.width) + "x" + std::to_string(s.height); }

TEST(CameraFitTest, TheWorkedViewports) {
    for (const Fit& fit : kFits) ExpectRect(CameraManager::FitViewport(fit.screen), fit.viewport, Name(fit.screen));
}

// Resizes the screen from its per-frame step, when asked to.
class Resizer : public Component {
public:
    void OnFrame() override {
        // Width 0 means no request; clearing the size after use makes each request resize once.
        if (to.width == 0) return;
        GetScene().GetServices().platform.Resize(to.width, to.height);
        to = {};
    }
    ScreenSize to;
};

class CameraManagerTest : public ::testing::Test {
protected:
    // The two cameras start with different rects that match no fit, so one the manager missed
    // would show.
    CameraManagerTest() {
        world.SetRect({0.2f, 0.2f, 0.5f, 0.5f});
        ui.SetRect({0.3f, 0.1f, 0.2f, 0.6f});
    }
    void ExpectBoth(Rect viewport, const std::string& what) {
        ExpectRect(world.GetRect(), viewport, "world camera, " + what);
        ExpectRect(ui.GetRect(), viewport, "UI camera, " + what);
    }

    Runtime runtime{RuntimeOptions{Display::Headless, 1080, 1920}};
    Scene& scene = runtime.GetScene();
    Camera& world = scene.CreateNode("Main Camera").Add<Camera>();
    Camera& ui = scene.CreateNode("UI Camera").Add<Camera>();
    Resizer& resizer = scene.CreateNode("resizer").Add<Resizer>();
    CameraManager& manager = scene.CreateNode("cameras").Add<CameraManager>(&world, &ui);
};

TEST_F(CameraManagerTest, TheFirstLateStepFitsBothCamerasEvenAtNineBySixteen) {
    runtime.StepFrame();
    ExpectBoth({0, 0, 1, 1}, "first frame");
}

TEST_F(CameraManagerTest, EveryResizeRefitsBothCamerasInThatFramesLateStep) {
    runtime.StepFrame();
    for (const Fit& fit : kFits) {
        resizer.to = fit.screen;
        runtime.StepFrame();
        ExpectBoth(fit.viewport, Name(fit.screen));
    }
}

TEST_F(CameraManagerTest, AnUnchangedScreenLeavesTheCamerasAlone) {
    runtime.StepFrame();
    world.SetRect({0.2f, 0.2f, 0.5f, 0.5f});
    runtime.StepFrames(3);
    ExpectRect(world.GetRect(), {0.2f, 0.2f, 0.5f, 0.5f}, "world camera");
    ExpectRect(ui.GetRect(), {0, 0, 1, 1}, "UI camera");
}

TEST_F(CameraManagerTest, TheUICameraTakesTheWorldCamerasRectAsItReadsBack) {
    resizer.to = {1920, 1080};
    runtime.StepFrame();
    // Exact equality, not ExpectRect's 1e-6, since the UI camera is given the very rect the world
    // camera returns.
    EXPECT_EQ(ui.GetRect(), world.GetRect());
}

}  // namespace
}  // namespace kl
