#pragma once
// The player's input, read once a frame in the input phase: window events (quit), keys,
// and pointers. The mouse and touch are one thing here, a pointer with an id: the mouse
// is kMousePointer, each finger its own id. Positions are screen pixels, origin at the top
// left, the same pixels cameras convert (engine/render/Camera.h).
//
// Axes are raw: -1, 0 or 1, no smoothing.
//   "Horizontal"  left arrow or A: -1, right arrow or D: +1
//   "Vertical"    down arrow or S: -1, up arrow or W: +1
// Opposite keys held together cancel to 0.
//
// While a text field has the keyboard (CaptureText), key presses go to OnTextKey instead:
// the game's keys and axes read as released, so no key does anything else meanwhile.
//
// Tests and replays play input through the same road: what is injected is queued and read
// at the start of the next frame's input phase, in the order given, before the devices.
#include "engine/input/Key.h"
#include "engine/scene/Event.h"
#include "engine/scene/Math.h"

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

union SDL_Event;

namespace kl {

class FrameLoop;
class Platform;
class Scene;

enum class PointerPhase { Down, Move, Up };

struct PointerEvent {
    std::int64_t id = 0;
    Vec2 position;  // screen pixels, origin top left
};

class Input {
public:
    static constexpr std::int64_t kMousePointer = -1;

    // `platform` is null when there is no display: then only injected input arrives.
    Input(Scene& scene, FrameLoop& loop, Platform* platform);

    float GetAxisRaw(std::string_view axis) const;
    bool GetKey(Key key) const { return held_[Index(key)]; }
    // Pressed or released during this frame's input phase.
    bool GetKeyDown(Key key) const { return down_[Index(key)]; }
    bool GetKeyUp(Key key) const { return up_[Index(key)]; }

    Event<const PointerEvent&> OnPointerDown;
    Event<const PointerEvent&> OnPointerMove;  // any pointer move, pressed or not
    Event<const PointerEvent&> OnPointerUp;
    Event<const std::string&> OnTextInput;     // typed text, UTF-8
    // An input method's text still being composed (UTF-8), and its cursor in characters;
    // an empty text ends the composition.
    Event<const std::string&, int> OnTextEditing;
    // Keys pressed (and held down, repeating) while the text is captured.
    Event<Key> OnTextKey;
    Event<> OnQuit;                            // the window was closed

    // Gives the keyboard to a text field, or back to the game; taking it lets go of every
    // held key. Turns the platform's text input (and its input method) on and off.
    void CaptureText(bool on);
    bool CapturesText() const { return capturesText_; }

    // Scripted input, read at the next input phase.
    void InjectKey(Key key, bool down);
    // Pressed in the next frame, released in the one after.
    void TapKey(Key key);
    void InjectPointer(PointerPhase phase, std::int64_t id, Vec2 position);
    // A scripted axis value, added to the keys' and held until set again (0 clears it).
    void InjectAxis(std::string_view axis, float value);
    void InjectQuit();

    // Runs the input phase (the frame loop does this).
    void ReadFrame();

private:
    struct Injected {
        enum class Kind { KeyDown, KeyUp, KeyTap, Pointer, Axis, Quit } kind;
        Key key = Key::Count;
        PointerPhase phase = PointerPhase::Move;
        PointerEvent pointer{};
        std::string axis{};
        float value = 0;
    };
    static std::size_t Index(Key key) { return static_cast<std::size_t>(key); }
    void Press(Key key);
    void Release(Key key);
    void Apply(const Injected& event);
    void RaisePointer(PointerPhase phase, const PointerEvent& event);
    void PumpDevices();
    void ReadDeviceEvent(const SDL_Event& event);
    float KeyAxis(Key negative, Key alsoNegative, Key positive, Key alsoPositive) const;

    Platform* platform_;
    static constexpr std::size_t kKeys = static_cast<std::size_t>(Key::Count);
    std::array<bool, kKeys> held_{};
    std::array<bool, kKeys> down_{};
    std::array<bool, kKeys> up_{};
    std::vector<Injected> queue_;
    std::vector<Key> releaseNextFrame_;
    std::map<std::string, float, std::less<>> scriptedAxes_;
    mutable std::set<std::string, std::less<>> unknownAxesReported_;
    bool capturesText_ = false;
};

}  // namespace kl
