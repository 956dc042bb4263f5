#pragma once
// The tween system: values that move over time, advanced once a frame in the frame's tween
// phase on the clock's scaled time (so a time scale of 0 stands every tween still), in the
// order they were created (a sequence where the sequence was created). Components reach it
// with `GetScene().GetServices().tweens`.
//
// Timing: every tween phase advances each tween by that frame's scaled delta, a tween
// created earlier in the same frame included. So a tween started in a per-frame step or a
// routine has moved one frame's delta by the end of that frame; one started in a late
// per-frame step, a destroy step, a completion callback or between frames first moves in
// the next frame. When the time is up the end value is written exactly.
//
// Each tween has a target (the object it moves, or the one named for a float). When the
// target is destroyed, the tween ends silently: no further write, no completion callback.
// A sequence has no target of its own and ends when any of its tweens' targets is gone.
#include "engine/scene/Object.h"
#include "engine/tween/NodeMotion.h"
#include "engine/tween/Tween.h"

#include <functional>
#include <memory>
#include <vector>

namespace kl {

class Node;
class Tinted;
struct TweenRecord;

class Tweens {
public:
    Tweens();
    ~Tweens();
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    // A float read and written through `get` and `set`, such as a sound source's volume.
    Tween To(const Object& target, std::function<float()> get, std::function<void(float)> set, float to,
             float duration);
    // The alpha of a sprite, an image or a screen group; its other channels are left alone.
    // The target is the component (which must be an Object).
    Tween Fade(Tinted& tinted, float alpha, float duration);
    Tween Move(Node& node, Vec3 to, float duration, Space space = Space::World);
    Tween MoveAxis(Node& node, Axis axis, float to, float duration, Space space = Space::World);
    // To Euler angles in degrees.
    Tween Rotate(Node& node, Vec3 degrees, float duration, Space space = Space::World,
                 RotateMode mode = RotateMode::Shortest);
    // An empty sequence to Append tweens to.
    Tween Sequence();

    // Kills every tween whose target is `target`, completing each first when `complete`
    // is set. Sequences are reached only through their own handles. Tweens that the
    // completion callbacks start meanwhile are left playing.
    void KillAll(const Object& target, bool complete = false);
    // Active tweens (a sequence counts as one), and those whose target is `target`.
    int ActiveCount() const;
    int ActiveCount(const Object& target) const;

    // The tween phase's work: advances every tween by `seconds` of game time.
    void Advance(float seconds);

private:
    Tween Add(std::unique_ptr<TweenRecord> record);

    std::vector<std::shared_ptr<TweenRecord>> tweens_;  // in creation order
};

}  // namespace kl
