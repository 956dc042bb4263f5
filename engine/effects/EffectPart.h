#pragma once
// One timed part of a designed effect: it waits `delay` seconds from the effect's start,
// then runs for `duration` seconds on its target, and leaves the target as it found it.
// Parts sit on the node of the effect player that plays them (EffectPlayer.h), in the
// order the content lists them.
//
// Every part moves its target away from rest and back: its offset is zero at both ends of
// its run, so an effect that has ended, or been stopped, leaves its targets at rest.
#include "engine/scene/Component.h"

namespace kl {

namespace content {
template <class T>
class Fields;
}

class EffectPart : public Component {
public:
    static void Describe(content::Fields<EffectPart>& f);

    float Delay() const { return delay; }
    float Duration() const { return duration; }
    float End() const { return delay + duration; }

    // Called by the player. Capture reads the target's rest state when the effect starts;
    // Begin runs when the part's run begins (a sound starts then); Apply writes the target
    // at `progress` (0 to 1) of the run, its strength scaled by `intensity`; Rest puts the
    // target back at the state Capture read; Halt ends the part at once (Rest, and a sound
    // falls silent).
    virtual void Capture() = 0;
    virtual void Begin(float /*intensity*/) {}
    virtual void Apply(float progress, float intensity) = 0;
    virtual void Rest() = 0;
    virtual void Halt() { Rest(); }

protected:
    float delay = 0;     // seconds from the effect's start
    float duration = 0;  // seconds
};

}  // namespace kl
