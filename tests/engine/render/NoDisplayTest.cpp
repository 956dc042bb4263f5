// Without a display the platform and renderer are still there, as a driver that has no
// screen: nothing is drawn and nothing arrives from devices, and callers need no check.
#include "engine/log/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Runtime.h"

#include <gtest/gtest.h>

namespace kl {
namespace {

TEST(NoDisplayTest, ThePlatformHasNoScreenAndTheRendererDrawsNothing) {
    log::Capture capture;
    Runtime runtime;
    Platform& platform = runtime.GetPlatform();
    EXPECT_EQ(platform.GetDisplay(), Display::None);
    // The resize is asked for on purpose: with no screen the size must stay 0 x 0 instead of
    // becoming 100 x 100, while the pixel scale still reads 1 on both axes.
    platform.Resize(100, 100);
    EXPECT_EQ(platform.Size(), (ScreenSize{0, 0}));
    EXPECT_EQ(platform.PixelsPerPoint(), (Vec2{1, 1}));
    // A camera and a loaded sprite give the scene something to show, so the screenshot below fails
    // for want of a drawn frame and not because the scene is empty.
    runtime.GetScene().CreateNode("camera").Add<Camera>();
    auto& sprite = runtime.GetScene().CreateNode("sprite").Add<SpriteRenderer>();
    sprite.SetSprite(runtime.GetAssets().Load<Sprite>("sprites/cat.svg"));
    runtime.StepFrames(2);
    EXPECT_FALSE(runtime.GetRenderer().SaveScreenshot("never.png"));
    EXPECT_TRUE(capture.Has(log::Level::Error, "screenshot never.png: no frame has been drawn yet"));
}

TEST(NoDisplayTest, OnlyInjectedInputArrives) {
    Runtime runtime;
    Input& input = runtime.GetInput();
    input.InjectKey(Key::Space, true);
    runtime.StepFrame();
    // One frame is enough for the injected press to show as a key-down.
    EXPECT_TRUE(input.GetKeyDown(Key::Space));
}

TEST(NoDisplayTest, F3SwitchesTheDebugOverlayOnAnyDriver) {
    for (Display display : {Display::None, Display::Headless}) {
        // A fresh runtime for each display, so the overlay switched by one pass can't carry into
        // the next.
        Runtime runtime({display, 54, 96});
        Renderer& renderer = runtime.GetRenderer();
        ASSERT_FALSE(renderer.DebugOverlay());
        runtime.GetInput().TapKey(Key::F3);
        runtime.StepFrame();
        EXPECT_TRUE(renderer.DebugOverlay());
        runtime.GetInput().TapKey(Key::F3);
        // Two frames follow this tap and the overlay must be off after both; a tap that switched
        // it again in the second frame would leave it on.
        runtime.StepFrames(2);
        EXPECT_FALSE(renderer.DebugOverlay());
    }
}

}  // namespace
}  // namespace kl
