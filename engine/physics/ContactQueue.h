#pragma once
// Box2D's contact callbacks run inside its step, where nothing may change the world, so they
// only note trigger contacts here; the world delivers them afterwards. A pair of colliders
// counts as touching while any of their fixtures touch (a capsule has three, an edge
// collider one per segment): it enters when the first fixture pair begins and exits when
// the last one ends.
#include "engine/scene/Object.h"

#include <box2d/b2_world_callbacks.h>

#include <deque>
#include <map>
#include <optional>
#include <utility>

namespace kl {
class Collider;
}

namespace kl::physics {

struct TriggerEvent {
    enum class Kind { Enter, Exit };
    Kind kind;
    // In the order Box2D names the fixtures.
    Weak<Collider> a;
    Weak<Collider> b;
};

class ContactQueue : public b2ContactListener {
public:
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

    std::optional<TriggerEvent> Next();
    // A collider whose body left the simulation broken: the contacts it made since the last
    // delivery never happened, and it touches nothing from now on. Exits of contacts the
    // game already heard begin stay queued.
    void Forget(const Collider& collider);

private:
    void Count(b2Contact& contact, int change);

    std::map<std::pair<const Collider*, const Collider*>, int> touching_;
    std::deque<TriggerEvent> events_;
};

}  // namespace kl::physics
