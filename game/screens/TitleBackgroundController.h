#pragma once
// The title's animated backdrop: a decorative rope of physics bodies hanging from a hook
// that is pinned every frame to a follow point (which content moves), the backdrop's own
// UI group and sprites, and designed effects under it. It shows behind the title and the
// stage-select screen and is hidden, rope and all, while a stage is played.
//
//   creation      the group is transparent and every active sprite clear white, so
//                 nothing shows until the first FadeIn
//   first frame   a snapshot of the rope's active bodies: world position and rotation
//   each frame    the hook's world position := the follow point's
//   Play          shows the backdrop and restarts every effect under it; nothing while
//                 it already plays, so only a Play after a Stop restarts them
//   Stop          hides the backdrop (its node inactive)
//   FadeIn        the group and the sprites active now fade in over 0.4 s from 0
//   ResetRopePosition   the hook pinned, the snapshot restored, linear velocities zero
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/Object.h"

#include <vector>

namespace kl {

namespace content {
template <class T>
class Fields;
}

class Body;
class ScreenGroup;

class TitleBackgroundController : public Component {
public:
    static constexpr float kFadeSeconds = 0.4f;

    static void Describe(content::Fields<TitleBackgroundController>& f);

    void Play();
    void Stop();
    void FadeIn();
    void ResetRopePosition();

    bool IsPlaying() const { return isPlaying; }
    int SnapshotSize() const { return static_cast<int>(rigidbodies.size()); }

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override { PinHook(); }
    void OnDestroyed() override;

private:
    void PinHook();

    Node* ropeTransform = nullptr;
    Node* ropeFollowTransform = nullptr;
    Node* ropeHookTransform = nullptr;
    std::vector<Weak<Body>> rigidbodies;  // a body destroyed since is skipped
    std::vector<Vec3> positions;
    std::vector<Quat> rotations;
    ScreenGroup* canvasGroup = nullptr;
    bool isPlaying = false;
};

}  // namespace kl
