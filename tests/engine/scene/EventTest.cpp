/*
 * Checks how an Event stores, raises and removes its handlers. Raising walks a snapshot in the
 * order of adding, and removal matches handlers by identity: the same Callback, or a bound member
 * with the same object and member. A bound handler whose component is gone is passed over.
 */
#include "engine/runtime/Runtime.h"
#include "engine/scene/Event.h"

#include <gtest/gtest.h>

namespace kl {
namespace {

struct Listener : Component {
    std::vector<std::string>* log = nullptr;
    virtual void OnRescue() { log->push_back("base"); }
};
struct LastListener : Listener {
    void OnRescue() override { log->push_back("override"); }
};

TEST(EventTest, RaisesInOrderOverASnapshotAndRemovesByIdentity) {
    Event<int> event;
    std::vector<int> seen;
    Callback<int> first([&](int v) { seen.push_back(v); });
    Callback<int> second([&](int v) { seen.push_back(v * 10); });
    Callback<int> adder([&](int) { event.Add(first); });
    // After the first raise the list is first, second, adder, first. Removing second and adder
    // leaves first twice, so raising 2 records {2, 2}: duplicates are kept and called separately.
    event.Add(first);
    event.Add(second);
    event.Add(adder);
    event.Raise(1);
    EXPECT_EQ(seen, (std::vector<int>{1, 10}));  // the handler added while raising waits
    event.Remove(second);
    event.Remove(adder);
    event.Remove(Callback<int>([](int) {}));  // absent: nothing happens
    seen.clear();
    event.Raise(2);
    EXPECT_EQ(seen, (std::vector<int>{2, 2}));
}

TEST(EventTest, EmptyEventRaisesNothing) {
    Event<> event;
    EXPECT_TRUE(event.Empty());
    event.Raise();
}

TEST(EventTest, BoundMembersDispatchVirtuallyAndCompareByObjectAndMember) {
    Runtime runtime;
    std::vector<std::string> log;
    LastListener& l = runtime.GetScene().CreateNode("n").Add<LastListener>();
    l.log = &log;
    Event<> event;
    Listener* asBase = &l;
    event.Add(Bind(asBase, &Listener::OnRescue));
    event.Raise();
    EXPECT_EQ(log, (std::vector<std::string>{"override"}));
    // This second Bind builds a new handler, yet it equals the stored one because object and
    // member match.
    event.Remove(Bind(asBase, &Listener::OnRescue));
    EXPECT_TRUE(event.Empty());
}

TEST(EventTest, HandlerOfADestroyedComponentIsSkipped) {
    Runtime runtime;
    std::vector<std::string> log;
    Node& n = runtime.GetScene().CreateNode("n");
    Listener& l = n.Add<Listener>();
    l.log = &log;
    Event<> event;
    event.Add(Bind(&l, &Listener::OnRescue));
    runtime.GetScene().Destroy(n);
    // The component is freed during this frame; a call through the stored pointer afterwards would
    // touch dead memory.
    runtime.StepFrame();
    event.Raise();
    EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace kl
