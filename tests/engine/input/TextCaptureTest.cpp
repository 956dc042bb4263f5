// While a text field has the keyboard, real key events go to it and none reaches the game.
#include "engine/runtime/Runtime.h"
#include "tests/support/SdlEvents.h"

#include <gtest/gtest.h>

#include <vector>

namespace kl {
namespace {

using namespace test_input;

TEST(TextCaptureTest, CapturedKeysReachOnlyTheTextAndReleaseWhatWasHeld) {
    Runtime runtime{{Display::Headless, 540, 960}};
    Input& input = runtime.GetInput();
    std::vector<Key> textKeys;
    input.OnTextKey.Add([&textKeys](Key key) { textKeys.push_back(key); });

    // No key-up is pushed for this key, so the axis dropping to 0 below is CaptureText's own
    // doing.
    PushKey(SDL_SCANCODE_RIGHT, true);
    runtime.StepFrame();
    EXPECT_EQ(input.GetAxisRaw("Horizontal"), 1);

    input.CaptureText(true);
    EXPECT_EQ(input.GetAxisRaw("Horizontal"), 0);  // let go at once
    // Left is among them because a leak would show as -1 on the axis.
    for (SDL_Scancode code : {SDL_SCANCODE_TAB, SDL_SCANCODE_LEFT, SDL_SCANCODE_KP_1, SDL_SCANCODE_F3})
        PushKey(code, true);
    PushKey(SDL_SCANCODE_BACKSPACE, true);
    // For text a repeat counts, as holding Backspace goes on erasing; hence it is listed twice
    // below.
    PushKey(SDL_SCANCODE_BACKSPACE, true, /*repeat=*/true);
    runtime.StepFrame();
    for (Key key : {Key::Tab, Key::Left, Key::Keypad1, Key::F3}) {
        EXPECT_FALSE(input.GetKeyDown(key));
        EXPECT_FALSE(input.GetKey(key));
    }
    EXPECT_EQ(input.GetAxisRaw("Horizontal"), 0);
    EXPECT_EQ(textKeys, (std::vector<Key>{Key::Tab, Key::Left, Key::Keypad1, Key::F3, Key::Backspace, Key::Backspace}));

    input.CaptureText(false);
    // Tab went down during the capture and no key-up followed, yet this is a new press: the
    // captured one left no held state behind.
    PushKey(SDL_SCANCODE_TAB, true);
    runtime.StepFrame();
    EXPECT_TRUE(input.GetKeyDown(Key::Tab));
}

}  // namespace
}  // namespace kl
