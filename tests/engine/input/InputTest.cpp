/*
 * Sends keys, axes and pointers to Input and checks what it reports once a frame has run. The
 * first tests inject events by code on a default Runtime; the DeviceTest ones push SDL events on a
 * headless display. Either way a sent event waits in a queue, so StepFrame has to run before a
 * getter or a listener shows it. Key edges last for a single frame, which makes the order of sends
 * and steps part of what is tested.
 */
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/runtime/Runtime.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace kl {
namespace {

// One row of the axis table: keys held together and the raw axes they should give. The name
// becomes part of the test's name, so it must be unique and made of letters and digits.
struct Held {
    const char* name;
    std::vector<Key> keys;
    float horizontal;
    float vertical;
};

// GoogleTest finds this by argument-dependent lookup and shows the row's name instead of its
// bytes.
void PrintTo(const Held& h, std::ostream* out) { *out << h.name; }

class AxisTest : public testing::TestWithParam<Held> {};

TEST_P(AxisTest, HeldKeysGiveRawAxes) {
    Runtime runtime;
    Input& input = runtime.GetInput();
    for (Key key : GetParam().keys) input.InjectKey(key, true);
    runtime.StepFrame();
    EXPECT_EQ(input.GetAxisRaw("Horizontal"), GetParam().horizontal);
    EXPECT_EQ(input.GetAxisRaw("Vertical"), GetParam().vertical);
}

// Keys for the same way do not add up, and opposite ways cancel: Left with A stays at -1, while
// Left with D gives -1 + 1 = 0. A diagonal is not normalised, so Right with Up reads 1 on both
// axes.
INSTANTIATE_TEST_SUITE_P(
    Keys, AxisTest,
    testing::Values(Held{"None", {}, 0, 0}, Held{"RightArrow", {Key::Right}, 1, 0}, Held{"D", {Key::D}, 1, 0},
                    Held{"LeftArrow", {Key::Left}, -1, 0}, Held{"A", {Key::A}, -1, 0},
                    Held{"UpArrow", {Key::Up}, 0, 1}, Held{"W", {Key::W}, 0, 1}, Held{"DownArrow", {Key::Down}, 0, -1},
                    Held{"S", {Key::S}, 0, -1}, Held{"Diagonal", {Key::Right, Key::Up}, 1, 1},
                    Held{"OppositesCancel", {Key::Left, Key::D}, 0, 0},
                    Held{"ArrowAndLetterSameWay", {Key::Left, Key::A, Key::S}, -1, -1}),
    [](const testing::TestParamInfo<Held>& info) { return std::string(info.param.name); });

TEST(Input, AKeyIsDownOnlyInTheFrameItWasPressed) {
    Runtime runtime;
    Input& input = runtime.GetInput();
    input.InjectKey(Key::Tab, true);
    EXPECT_FALSE(input.GetKeyDown(Key::Tab));  // queued until the next input phase
    runtime.StepFrame();
    EXPECT_TRUE(input.GetKeyDown(Key::Tab));
    EXPECT_TRUE(input.GetKey(Key::Tab));
    // Nothing new is sent: the key is still held, and just the down edge goes with the new frame.
    runtime.StepFrame();
    EXPECT_FALSE(input.GetKeyDown(Key::Tab));
    EXPECT_TRUE(input.GetKey(Key::Tab));
    input.InjectKey(Key::Tab, false);
    runtime.StepFrame();
    EXPECT_TRUE(input.GetKeyUp(Key::Tab));
    EXPECT_FALSE(input.GetKey(Key::Tab));
}

TEST(Input, ATapLastsOneFrame) {
    Runtime runtime;
    Input& input = runtime.GetInput();
    std::vector<bool> downs;
    // Samples the key after each frame, since StepFrames(3) gives the test no chance to look in
    // between.
    auto afterFrame = runtime.AddAfterFrame([&] { downs.push_back(input.GetKeyDown(Key::Keypad1)); });
    input.TapKey(Key::Keypad1);
    runtime.StepFrames(3);
    EXPECT_EQ(downs, (std::vector<bool>{true, false, false}));
    EXPECT_FALSE(input.GetKey(Key::Keypad1));
    // Tapped again in the frame it is let go: pressed again, not lost.
    input.TapKey(Key::Keypad2);
    runtime.StepFrame();
    // The key is down now and its release is due in the next frame, the one that also takes this
    // tap. GetKeyDown has to turn true again there although the key was already held.
    input.TapKey(Key::Keypad2);
    runtime.StepFrame();
    EXPECT_TRUE(input.GetKeyDown(Key::Keypad2));
    EXPECT_TRUE(input.GetKey(Key::Keypad2));
}

TEST(Input, AScriptedAxisAddsToTheKeysAndStaysRaw) {
    Runtime runtime;
    Input& input = runtime.GetInput();
    input.InjectAxis("Horizontal", 0.3f);
    runtime.StepFrame();
    // 0.3 comes out as 1: a raw axis keeps the direction and not the amount.
    EXPECT_EQ(input.GetAxisRaw("Horizontal"), 1);
    input.InjectKey(Key::Left, true);
    // The key and the script both give -1, and their sum of -2 still reads -1.
    input.InjectAxis("Horizontal", -1);
    runtime.StepFrame();
    EXPECT_EQ(input.GetAxisRaw("Horizontal"), -1);
    // An injected axis is set, not accumulated: this 0 leaves nothing of the 0.3 and the -1 sent
    // before.
    input.InjectAxis("Horizontal", 0);
    input.InjectKey(Key::Left, false);
    runtime.StepFrame();
    EXPECT_EQ(input.GetAxisRaw("Horizontal"), 0);
}

TEST(Input, AnUnknownAxisReadsZeroAndIsReportedOnce) {
    Runtime runtime;
    // Made after the runtime, so that lines logged during start-up do not count towards the single
    // one expected.
    log::Capture capture;
    EXPECT_EQ(runtime.GetInput().GetAxisRaw("Jump"), 0);
    EXPECT_EQ(runtime.GetInput().GetAxisRaw("Jump"), 0);
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0].text, "input: no axis named \"Jump\"");
}

TEST(Input, InjectedPointersAndQuitArriveInOrder) {
    Runtime runtime;
    Input& input = runtime.GetInput();
    std::vector<std::string> seen;
    auto note = [&](const char* what) {
        // `what` is captured by value because it is a parameter of the outer lambda, which has
        // returned long before an event arrives.
        return [&seen, what](const PointerEvent& e) {
            seen.push_back(std::string(what) + " " + std::to_string(e.id) + " " + std::to_string(int(e.position.x)) +
                           "," + std::to_string(int(e.position.y)));
        };
    };
    input.OnPointerDown.Add(note("down"));
    input.OnPointerMove.Add(note("move"));
    input.OnPointerUp.Add(note("up"));
    input.InjectPointer(PointerPhase::Down, 7, {10, 20});
    input.InjectPointer(PointerPhase::Move, 7, {15, 25});
    input.InjectPointer(PointerPhase::Up, 7, {16, 26});
    input.InjectQuit();
    // The Inject calls do not reach the listeners themselves; the step below delivers the whole
    // queue in the order it was filled.
    EXPECT_TRUE(seen.empty());
    runtime.StepFrame();
    EXPECT_EQ(seen, (std::vector<std::string>{"down 7 10,20", "move 7 15,25", "up 7 16,26"}));
    EXPECT_TRUE(runtime.QuitRequested());
}

// With a display, the devices' events come through SDL's queue.
class DeviceTest : public testing::Test {
protected:
    // SDL_PushEvent copies the event, so a test may change and reuse its struct afterwards. A
    // failed ASSERT leaves this helper but not the test that called it.
    void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
    Runtime runtime{{Display::Headless, 540, 960}};
};

TEST_F(DeviceTest, KeysAreReadByTheirPlaceOnTheKeyboard) {
    SDL_Event down{};
    down.type = SDL_KEYDOWN;
    // Just the scancode is set. The layout-dependent key code stays zero, so the match has to come
    // from the physical place.
    down.key.keysym.scancode = SDL_SCANCODE_D;
    Push(down);
    down.key.keysym.scancode = SDL_SCANCODE_KP_2;
    Push(down);
    runtime.StepFrame();
    EXPECT_EQ(runtime.GetInput().GetAxisRaw("Horizontal"), 1);
    EXPECT_TRUE(runtime.GetInput().GetKeyDown(Key::Keypad2));
    // A key held long enough to repeat is not pressed again.
    down.key.repeat = 1;
    Push(down);
    runtime.StepFrame();
    EXPECT_FALSE(runtime.GetInput().GetKeyDown(Key::Keypad2));
}

TEST_F(DeviceTest, MouseAndTouchAreBothPointers) {
    std::vector<PointerEvent> downs;
    runtime.GetInput().OnPointerDown.Add([&](const PointerEvent& e) { downs.push_back(e); });
    SDL_Event mouse{};
    mouse.type = SDL_MOUSEBUTTONDOWN;
    mouse.button.button = SDL_BUTTON_LEFT;
    mouse.button.x = 100;
    mouse.button.y = 200;
    Push(mouse);
    SDL_Event copied = mouse;  // SDL's copy of a touch as a mouse event
    // SDL marks its copy with this id. Counting it would report one touch twice, so of the three
    // events pushed here two downs arrive.
    copied.button.which = SDL_TOUCH_MOUSEID;
    Push(copied);
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 3;
    // SDL gives a finger's place as fractions of the window, not pixels: 0.5 * 540 = 270 and 0.25
    // * 960 = 240.
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.25f;
    Push(finger);
    runtime.StepFrame();
    ASSERT_EQ(downs.size(), 2u);
    EXPECT_EQ(downs[0].id, Input::kMousePointer);
    EXPECT_EQ(downs[0].position, (Vec2{100, 200}));
    EXPECT_EQ(downs[1].id, 3);
    EXPECT_EQ(downs[1].position, (Vec2{270, 240}));
}

TEST_F(DeviceTest, ClosingTheWindowAsksTheRunTimeToQuit) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    runtime.StepFrame();
    EXPECT_TRUE(runtime.QuitRequested());
}

}  // namespace
}  // namespace kl
