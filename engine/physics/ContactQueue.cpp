/*
 * Turns Box2D's per-fixture contact callbacks into one Enter and one Exit per pair of colliders.
 * Both callbacks go through Count, which keeps a number of touching fixture pairs for each
 * collider pair and queues an event only when that number leaves or returns to zero. Next hands
 * the events out oldest first.
 */
#include "engine/physics/ContactQueue.h"

#include "engine/physics/Collider.h"

#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace kl::physics {

void ContactQueue::BeginContact(b2Contact* contact) { Count(*contact, +1); }

void ContactQueue::EndContact(b2Contact* contact) { Count(*contact, -1); }

void ContactQueue::Count(b2Contact& contact, int change) {
    b2Fixture& fa = *contact.GetFixtureA();
    b2Fixture& fb = *contact.GetFixtureB();
    if (!fa.IsSensor() && !fb.IsSensor()) return;  // solid contacts just collide
    Collider* a = Collider::Of(fa);
    Collider* b = Collider::Of(fb);
    if (a == nullptr || b == nullptr) return;
    // The pair is ordered by address so that (a, b) and (b, a) share one count. std::less gives a
    // total order even for pointers to unrelated objects, which a bare < does not promise.
    auto key = std::less<const Collider*>()(a, b) ? std::pair<const Collider*, const Collider*>(a, b)
                                                  : std::pair<const Collider*, const Collider*>(b, a);
    if (change > 0) {
        if (touching_[key]++ == 0) events_.push_back({TriggerEvent::Kind::Enter, a, b});
        return;
    }
    auto it = touching_.find(key);
    // Forget may have dropped the count already; the end of such a contact then queues no Exit.
    if (it == touching_.end()) return;
    if (--it->second == 0) {
        touching_.erase(it);
        events_.push_back({TriggerEvent::Kind::Exit, a, b});
    }
}

void ContactQueue::Forget(const Collider& collider) {
    auto names = [&collider](const TriggerEvent& e) { return e.a.Get() == &collider || e.b.Get() == &collider; };
    using Pair = std::pair<const Collider*, const Collider*>;
    std::vector<Pair> unheard;
    auto pair = [](const TriggerEvent& e) {
        const Collider *a = e.a.Get(), *b = e.b.Get();
        return std::less<const Collider*>()(a, b) ? Pair(a, b) : Pair(b, a);
    };
    std::erase_if(events_, [&](const TriggerEvent& e) {
        if (!names(e)) return false;
        if (e.kind == TriggerEvent::Kind::Enter) {
            unheard.push_back(pair(e));
            return true;
        }
        // An Exit goes only if its own Enter was dropped earlier in this pass. With Exit, Enter,
        // Exit queued for one pair, the first Exit stays and the other two go.
        auto it = std::find(unheard.begin(), unheard.end(), pair(e));
        if (it == unheard.end()) return false;
        unheard.erase(it);
        return true;
    });
    std::erase_if(touching_, [&collider](const auto& entry) {
        return entry.first.first == &collider || entry.first.second == &collider;
    });
}

std::optional<TriggerEvent> ContactQueue::Next() {
    if (events_.empty()) return std::nullopt;
    TriggerEvent event = events_.front();
    events_.pop_front();
    return event;
}

}  // namespace kl::physics
