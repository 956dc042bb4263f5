#pragma once
// Plays keyframed clips (AnimationClip.h) on its node and the nodes below it, on scaled
// game time, so a paused game holds the pose. The content gives the clips and names the
// default one, which plays from its start whenever the node becomes active (when it is
// active at creation, on its first frame). Play and Stop by name; content binds
// "AnimationPlayer.PlayDefault" and "AnimationPlayer.Stop" to controls.
//
// A clip that plays once holds its last pose and raises OnClipEnded with its name; a
// looping one starts over. Stop leaves the pose where it stands.
#include "engine/anim/AnimationClip.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"

#include <memory>
#include <string>
#include <vector>

namespace kl {

namespace content {
template <class T>
class Fields;
}

class AnimationPlayer : public Component {
public:
    static void Describe(content::Fields<AnimationPlayer>& f);

    Event<const std::string&> OnClipEnded;

    // Starts the named clip from its start; false (with a warning) when it has none by that name.
    bool Play(const std::string& clipName);
    void PlayDefault();
    void Stop();

    bool IsPlaying() const { return playing_ != nullptr; }
    // The clip playing, empty when none.
    std::string PlayingClip() const { return playing_ != nullptr ? playing_->name : std::string(); }
    float ClipTime() const { return time_; }
    const std::string& DefaultClip() const { return defaultClip; }

    void SetClips(std::vector<std::shared_ptr<AnimationClip>> c) { clips = std::move(c); }
    void SetDefaultClip(std::string name) { defaultClip = std::move(name); }

protected:
    void OnFrame() override;

private:
    const AnimationClip* ClipNamed(const std::string& name) const;
    // Puts every track of the playing clip at `time_`.
    void Pose();
    void PoseTrack(const AnimationTrack& track);
    // Whether the node was inactive (or the player disabled) on the frame before this one.
    bool JustBecameActive();

    std::vector<std::shared_ptr<AnimationClip>> clips;
    std::string defaultClip;

    const AnimationClip* playing_ = nullptr;
    float time_ = 0;
    std::int64_t lastFrameSeen_ = -2;
};

}  // namespace kl
