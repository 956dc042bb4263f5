#pragma once
// The reference rope scene, the same one other engines are measured on: a 12-link rope of
// 0.1 x 0.5 boxes hinged at their ends under a kinematic anchor driven by velocity, a circle
// man of radius 0.3 at its end, and six kinematic spinning triangle spikes as sensors, on the
// game's collision layers. Built through the run time's components, and driven the same way
// in a raw Box2D copy of its world.
#include "bench/RawWorld.h"
#include "engine/runtime/Runtime.h"

#include <cstdint>

namespace kl::bench {

// Where the anchor is after `step` steps: it sweeps from side to side at a fixed speed.
Vec2 AnchorAt(std::int64_t step);

class ReferenceScene {
public:
    ReferenceScene();

    Runtime& GetRuntime() { return runtime_; }
    Node& Anchor() const { return *anchor_; }
    // Trigger contacts the spikes heard, the man's and any other.
    int SpikeContacts();

private:
    Runtime runtime_;
    Node* anchor_ = nullptr;
};

// The raw Box2D copy: the anchor's velocity set for the same sweep, the spikes spinning as
// they were made, sensor contacts counted by a listener as a game would.
class RawReferenceScene {
public:
    explicit RawReferenceScene(ReferenceScene& scene);
    void Step();
    int SpikeContacts() const { return listener_.begins; }

private:
    struct Listener : b2ContactListener {
        void BeginContact(b2Contact* contact) override;
        int begins = 0;
    };
    RawWorld raw_;
    b2Body* anchor_;
    Listener listener_;
    std::int64_t step_ = 0;
};

}  // namespace kl::bench
