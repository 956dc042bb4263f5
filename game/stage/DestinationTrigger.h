#pragma once
// A goal zone: sits beside the zone's trigger collider and tells when the man (any collider
// whose own node carries an EnvironmentInteractor) enters or leaves it.
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"

namespace kl {

class DestinationTrigger : public Component {
public:
    Event<> OnEnterCallback;
    Event<> OnExitCallback;

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
};

}  // namespace kl
