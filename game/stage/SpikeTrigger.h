#pragma once
// A spike's deadly area: beside a trigger collider, every contact of the man with it, on
// entering and on leaving alike, raises the death event of the marker it touched. The
// stage controller counts only the run's first outcome, so repeats are harmless.
#include "engine/scene/Component.h"

namespace kl {

class SpikeTrigger : public Component {
public:
    void OnTriggerEnter(Collider& other) override { Kill(other); }
    void OnTriggerExit(Collider& other) override { Kill(other); }

private:
    static void Kill(Collider& other);
};

}  // namespace kl
