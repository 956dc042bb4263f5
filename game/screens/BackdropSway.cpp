/*
 * Builds one endless two-leg tween on the first frame; OnDestroyed kills it through the kept
 * handle.
 */
#include "game/screens/BackdropSway.h"

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"

namespace kl {

void BackdropSway::OnFirstFrame() {
    Tweens& tweens = GetScene().GetServices().tweens;
    Node& node = GetNode();
    Vec3 start = node.LocalPosition();
    // Each leg takes half the round trip: 4 s gives 2 s out and 2 s back.
    float leg = seconds / 2;
    sway_ = tweens.Sequence()
                .Append(tweens.Move(node, start + offset, leg, Space::Local).SetEase(Ease::InOutSine))
                .Append(tweens.Move(node, start, leg, Space::Local).SetEase(Ease::InOutSine))
                .SetLoops(Tween::kForever);
}

}  // namespace kl
