#pragma once
// Sways its node to `offset` from where it stands and back, easing in and out, `seconds`
// for the round trip, for as long as it lives: the backdrop's follow point, which the
// rope's hook follows, so the rope swings without anyone touching it.
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/tween/Tween.h"

namespace kl {

namespace content {
template <class T>
class Fields;
}

class BackdropSway : public Component {
public:
    static void Describe(content::Fields<BackdropSway>& f);

protected:
    void OnFirstFrame() override;
    void OnDestroyed() override { sway_.Kill(); }

private:
    Vec3 offset{1, 0, 0};  // local units
    float seconds = 4;
    Tween sway_;
};

}  // namespace kl
