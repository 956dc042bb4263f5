/*
 * Merges injected events and SDL events into one input state, once per ReadFrame. Both sources
 * meet in Press, Release and RaisePointer, so a scripted key and a real one behave alike. held_
 * carries over from frame to frame, while down_ and up_ are cleared at the start of each read.
 * Pointer, text and quit events are not stored: their handlers run at once, in the middle of the
 * phase, before later events have been applied.
 */
#include "engine/input/Input.h"

#include "engine/log/Log.h"
#include "engine/render/Platform.h"
#include "engine/scene/Scene.h"
#include "engine/time/FrameLoop.h"

#include <SDL.h>

#include <optional>

namespace kl {

namespace {

// Both Enter keys share Key::Return and so one held_ slot: letting go of either releases it. An
// unmapped code yields nothing, and ReadDeviceEvent then drops the event.
std::optional<Key> FromScancode(SDL_Scancode code) {
    switch (code) {
        case SDL_SCANCODE_LEFT: return Key::Left;
        case SDL_SCANCODE_RIGHT: return Key::Right;
        case SDL_SCANCODE_UP: return Key::Up;
        case SDL_SCANCODE_DOWN: return Key::Down;
        case SDL_SCANCODE_A: return Key::A;
        case SDL_SCANCODE_D: return Key::D;
        case SDL_SCANCODE_W: return Key::W;
        case SDL_SCANCODE_S: return Key::S;
        case SDL_SCANCODE_TAB: return Key::Tab;
        case SDL_SCANCODE_ESCAPE: return Key::Escape;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER: return Key::Return;
        case SDL_SCANCODE_DELETE: return Key::Delete;
        case SDL_SCANCODE_HOME: return Key::Home;
        case SDL_SCANCODE_END: return Key::End;
        case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
        case SDL_SCANCODE_SPACE: return Key::Space;
        case SDL_SCANCODE_KP_1: return Key::Keypad1;
        case SDL_SCANCODE_KP_2: return Key::Keypad2;
        case SDL_SCANCODE_F3: return Key::F3;
        default: return std::nullopt;
    }
}

float Sign(float v) { return v > 0 ? 1.0f : (v < 0 ? -1.0f : 0.0f); }

}  // namespace

Input::Input(Scene& scene, FrameLoop& loop, Platform* platform) : platform_(platform) {
    // The callback holds a bare `this`, so the object must stay alive and in place for as long as
    // the loop runs it.
    loop.Add(Phase::Input, [this] { ReadFrame(); });
    scene.Provide(*this);
    // SDL starts with text input on; the game wants it only while a text field has focus.
    if (platform_ != nullptr) SDL_StopTextInput();
}

void Input::CaptureText(bool on) {
    if (on == capturesText_) return;
    // Clearing held_ here means the real key-up, arriving later, finds nothing held and is
    // ignored. The releases set up_ immediately, and those marks last until the next ReadFrame
    // clears them.
    if (on)
        for (std::size_t i = 0; i < kKeys; ++i) Release(static_cast<Key>(i));
    capturesText_ = on;
    if (platform_ == nullptr) return;
    on ? SDL_StartTextInput() : SDL_StopTextInput();
}

float Input::GetAxisRaw(std::string_view axis) const {
    float keys = 0;
    if (axis == "Horizontal") {
        keys = KeyAxis(Key::Left, Key::A, Key::Right, Key::D);
    } else if (axis == "Vertical") {
        keys = KeyAxis(Key::Down, Key::S, Key::Up, Key::W);
    } else if (!scriptedAxes_.contains(axis)) {
        // emplace reports true only for a name not yet in the set, so an axis polled every frame
        // is logged once.
        if (unknownAxesReported_.emplace(axis).second) log::Error("input: no axis named \"{}\"", axis);
        return 0;
    }
    auto scripted = scriptedAxes_.find(axis);
    // Keys and script are summed before the sign is taken: Right held with a scripted -0.4 gives
    // 0.6 and reads 1, while with -1 it gives 0.
    return Sign(keys + (scripted == scriptedAxes_.end() ? 0 : scripted->second));
}

// The two keys of a side are alternatives, not a sum: Left with A is still -1, and Left with D is
// 0.
float Input::KeyAxis(Key negative, Key alsoNegative, Key positive, Key alsoPositive) const {
    bool minus = GetKey(negative) || GetKey(alsoNegative);
    bool plus = GetKey(positive) || GetKey(alsoPositive);
    return static_cast<float>(plus) - static_cast<float>(minus);
}

void Input::InjectKey(Key key, bool down) {
    queue_.push_back({down ? Injected::Kind::KeyDown : Injected::Kind::KeyUp, key});
}

void Input::TapKey(Key key) { queue_.push_back({Injected::Kind::KeyTap, key}); }

void Input::InjectPointer(PointerPhase phase, std::int64_t id, Vec2 position) {
    Injected event{Injected::Kind::Pointer};
    event.phase = phase;
    event.pointer = {id, position};
    queue_.push_back(event);
}

void Input::InjectAxis(std::string_view axis, float value) {
    Injected event{Injected::Kind::Axis};
    event.axis = axis;
    event.value = value;
    queue_.push_back(event);
}

void Input::InjectQuit() { queue_.push_back({Injected::Kind::Quit}); }

void Input::ReadFrame() {
    down_.fill(false);
    up_.fill(false);
    // Taps from the frame before are let go first, so a tap lasts exactly one frame and
    // a tap repeated at once is pressed again.
    std::vector<Key> taps;
    // Swapping empties the member before the queue is applied, so taps applied below are kept for
    // the next frame instead of being released in this one.
    taps.swap(releaseNextFrame_);
    for (Key key : taps) Release(key);
    std::vector<Injected> queue;
    // Handlers run while this loop iterates; whatever they inject lands in the emptied queue_ and
    // waits for the next frame, leaving the loop's own vector untouched.
    queue.swap(queue_);
    for (const Injected& event : queue) Apply(event);
    if (platform_ != nullptr) PumpDevices();
}

void Input::Press(Key key) {
    // Captured presses never touch held_, so a repeating key gets past the check below and raises
    // OnTextKey each time.
    if (capturesText_) return OnTextKey.Raise(key);
    if (held_[Index(key)]) return;
    held_[Index(key)] = true;
    down_[Index(key)] = true;
}

void Input::Release(Key key) {
    if (!held_[Index(key)]) return;
    held_[Index(key)] = false;
    up_[Index(key)] = true;
}

void Input::Apply(const Injected& event) {
    switch (event.kind) {
        case Injected::Kind::KeyDown: Press(event.key); break;
        case Injected::Kind::KeyUp: Release(event.key); break;
        case Injected::Kind::KeyTap:
            Press(event.key);
            releaseNextFrame_.push_back(event.key);
            break;
        case Injected::Kind::Pointer: RaisePointer(event.phase, event.pointer); break;
        case Injected::Kind::Axis:
            // Zero removes the entry, so a name other than the two built-in axes is unknown to
            // GetAxisRaw again afterwards.
            if (event.value == 0) {
                scriptedAxes_.erase(event.axis);
            } else {
                scriptedAxes_[event.axis] = event.value;
            }
            break;
        case Injected::Kind::Quit: OnQuit.Raise(); break;
    }
}

void Input::RaisePointer(PointerPhase phase, const PointerEvent& event) {
    switch (phase) {
        case PointerPhase::Down: OnPointerDown.Raise(event); break;
        case PointerPhase::Move: OnPointerMove.Raise(event); break;
        case PointerPhase::Up: OnPointerUp.Raise(event); break;
    }
}

void Input::PumpDevices() {
    // Polling removes events from SDL's queue, so a second poller elsewhere would take input away
    // from here.
    SDL_Event event;
    while (SDL_PollEvent(&event)) ReadDeviceEvent(event);
}

void Input::ReadDeviceEvent(const SDL_Event& event) {
    Vec2 perPoint = platform_->PixelsPerPoint();
    // SDL gives mouse positions in window points: x = 100 at 2 pixels per point becomes 200.
    auto mouseAt = [perPoint](int x, int y) {
        return Vec2{static_cast<float>(x) * perPoint.x, static_cast<float>(y) * perPoint.y};
    };
    // Finger positions come as fractions of the window instead, so 0.5 on a width of 1080 becomes
    // 540.
    auto fingerAt = [this](float x, float y) {
        ScreenSize size = platform_->Size();
        return Vec2{x * static_cast<float>(size.width), y * static_cast<float>(size.height)};
    };
    switch (event.type) {
        case SDL_QUIT: OnQuit.Raise(); break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Repeats pass only during capture. Otherwise a key still down when capture ends would
            // count as a fresh press for the game; as it is, it must be let go and struck again.
            if (auto key = FromScancode(event.key.keysym.scancode); key && (event.key.repeat == 0 || capturesText_))
                event.type == SDL_KEYDOWN ? Press(*key) : Release(*key);
            break;
        case SDL_TEXTINPUT: OnTextInput.Raise(std::string(event.text.text)); break;
        case SDL_TEXTEDITING:
            OnTextEditing.Raise(std::string(event.edit.text), static_cast<int>(event.edit.start));
            break;
        // Touch arrives as finger events; SDL also copies it into mouse events, skipped here.
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT)
                RaisePointer(event.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Down : PointerPhase::Up,
                             {kMousePointer, mouseAt(event.button.x, event.button.y)});
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID)
                RaisePointer(PointerPhase::Move, {kMousePointer, mouseAt(event.motion.x, event.motion.y)});
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            PointerPhase phase = event.type == SDL_FINGERDOWN   ? PointerPhase::Down
                                 : event.type == SDL_FINGERUP ? PointerPhase::Up
                                                              : PointerPhase::Move;
            RaisePointer(phase, {static_cast<std::int64_t>(event.tfinger.fingerId),
                                 fingerAt(event.tfinger.x, event.tfinger.y)});
            break;
        }
        default: break;
    }
}

}  // namespace kl
