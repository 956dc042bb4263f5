#pragma once
// Marks the man for the goal zones and the spikes, and carries his death event. A contact
// recognises him by this component on the touching collider's own node.
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"

namespace kl {

class EnvironmentInteractor : public Component {
public:
    // The man's death: a spike raises it on the marker it touched.
    Event<> OnDeadCallback;

    void Dead() { OnDeadCallback.Raise(); }

    // The live marker on `node` itself (not its parents or children), or null.
    static EnvironmentInteractor* On(const Node& node);
};

}  // namespace kl
