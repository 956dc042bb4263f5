#pragma once
// Plays a designed effect: the timed parts (EffectParts.h) on its own node, as content
// lists them. A play is an awaitable task that ends when its last part has ended:
//
//   co_await feedback->Play({0, 0, 0}, 1, false);   // inside a routine or a task
//
// The effect advances in the player's per-frame step on scaled time, so it stands still
// while the time scale is 0 or its node is inactive. `intensity` scales every part's
// strength (a sound's volume included), never its timing. `reversed` runs the timeline
// from its end back to its start: the part that ends last starts first, each part's own
// motion runs backwards, and a sound plays forwards when its part is reached.
// `position` is where the effect happens; the parts here all act on their own targets.
//
// Play on a playing effect stops it first (its targets back at rest), then starts again.
// Stop ends a play at once with every target at rest; its task finishes in the frame's
// routine phase, as every wait does. A player being destroyed stops its play too.
#include "engine/routine/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/Object.h"

#include <memory>
#include <vector>

namespace kl {

class EffectPart;

class EffectPlayer : public Component {
public:
    Task<> Play(Vec3 position = {}, float intensity = 1, bool reversed = false);
    void Stop();
    bool IsPlaying() const { return run_ != nullptr; }

    // The effect's length: the latest end of its parts, in seconds.
    float Length() const;
    Vec3 PlayPosition() const { return position_; }

protected:
    void OnFrame() override;
    void OnDestroyed() override { Stop(); }

private:
    enum class PartState { Waiting, Running, Done };
    struct Entry {
        Weak<EffectPart> part;
        PartState state = PartState::Waiting;
    };
    // Shared with the play's task, which waits for `ended`.
    struct Run {
        bool ended = false;
    };

    std::vector<EffectPart*> PartsOnNode() const;
    // Brings every part to the effect's time `elapsed_`.
    void Advance();
    void Step(Entry& entry, float effectTime);
    void Finish();

    std::vector<Entry> entries_;
    std::shared_ptr<Run> run_;
    float elapsed_ = 0;
    float length_ = 0;
    float intensity_ = 1;
    bool reversed_ = false;
    Vec3 position_;
};

}  // namespace kl
