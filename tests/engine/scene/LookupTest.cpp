/*
 * Checks which components the scene and node lookups return, and in what order. Results follow the
 * hierarchy and leave out inactive nodes and whatever has been marked for destruction, even before
 * the frame that frees it. A dying tree can still look inside itself from its destroy step. Weak
 * handles report when an object has really gone.
 */
#include "engine/runtime/Runtime.h"

#include <gtest/gtest.h>

namespace kl {
namespace {

// Not derived from Component, so finding a Plate through it shows that lookups also work by
// interface type.
struct Resettable {
    virtual ~Resettable() = default;
    virtual void ResetState() = 0;
};
struct Plate : Component, Resettable {
    void ResetState() override {}
};
struct Marker : Component {};

class LookupTest : public testing::Test {
protected:
    Runtime runtime;
    Scene& scene = runtime.GetScene();
};

TEST_F(LookupTest, SkipsInactiveAndDestroyedNodesInHierarchyOrder) {
    Node& root = scene.CreateNode("root");
    Node& a = scene.CreateNode("a", &root);
    Node& hidden = scene.CreateNode("hidden", &root);
    Node& underHidden = scene.CreateNode("under", &hidden);
    Node& doomed = scene.CreateNode("doomed", &root);
    Node& b = scene.CreateNode("b", &root);
    Plate& pa = a.Add<Plate>();
    underHidden.Add<Plate>();
    doomed.Add<Plate>();
    Plate& pb = b.Add<Plate>();
    // Added last but expected first: the order comes from the position in the tree, not from the
    // time of adding.
    Plate& pr = root.Add<Plate>();
    hidden.SetActive(false);
    scene.Destroy(doomed);

    EXPECT_EQ(root.FindAllInChildren<Plate>(), (std::vector<Plate*>{&pr, &pa, &pb}));
    EXPECT_EQ(scene.FindAll<Plate>(), (std::vector<Plate*>{&pr, &pa, &pb}));
    EXPECT_EQ(scene.FindFirst<Plate>(), &pr);
    EXPECT_EQ(a.FindInChildren<Plate>(), &pa);
    // An inactive starting node hides its subtree too, so the plate below it is not found.
    EXPECT_EQ(hidden.FindAllInChildren<Plate>().size(), 0u);
    // By interface type.
    auto resettables = root.FindAllInChildren<Resettable>();
    ASSERT_EQ(resettables.size(), 3u);
    // Resettable is the second base of Plate, so the pointer has to be converted before the
    // addresses can be compared.
    EXPECT_EQ(resettables[1], static_cast<Resettable*>(&pa));
    // On the same node.
    EXPECT_EQ(pa.Get<Plate>(), &pa);
    EXPECT_EQ(pa.Get<Marker>(), nullptr);
}

TEST_F(LookupTest, DestroyedComponentLeavesItsNodeLookups) {
    Node& n = scene.CreateNode("n");
    Marker& m = n.Add<Marker>();
    scene.Destroy(m);
    EXPECT_EQ(n.Get<Marker>(), nullptr);
    EXPECT_EQ(scene.FindFirst<Marker>(), nullptr);
}

TEST_F(LookupTest, ADestroyStepStillSeesItsOwnDyingTree) {
    // Lives in the test, outside the component, because the Owner that fills it is freed during
    // the step.
    struct Seen {
        std::vector<Plate*> below;
        Marker* sameNode = nullptr;
    } seen;
    struct Owner : Component {
        Seen* seen = nullptr;
        void OnDestroyed() override {
            seen->below = GetNode().FindAllInChildren<Plate>();
            seen->sameNode = Get<Marker>();
        }
    };
    Node& stage = scene.CreateNode("stage");
    stage.Add<Owner>().seen = &seen;
    Marker& marker = stage.Add<Marker>();
    Plate& plate = scene.CreateNode("hazard", &stage).Add<Plate>();
    scene.Destroy(stage);
    // From outside, the dying tree is gone at once.
    EXPECT_EQ(scene.FindFirst<Plate>(), nullptr);
    EXPECT_TRUE(scene.FindAll<Marker>().empty());
    // Taken while the objects are alive. After the step these are compared as addresses and must
    // not be dereferenced.
    Plate* platePointer = &plate;
    Marker* markerPointer = &marker;
    runtime.StepFrame();
    EXPECT_EQ(seen.below, (std::vector<Plate*>{platePointer}));
    EXPECT_EQ(seen.sameNode, markerPointer);
}

TEST_F(LookupTest, WeakHandlesTellWhetherTheObjectLives) {
    Node& n = scene.CreateNode("n");
    Weak<Marker> m(n.Add<Marker>());
    Weak<Node> w(n);
    EXPECT_TRUE(m && w);
    scene.Destroy(n);
    runtime.StepFrame();
    EXPECT_FALSE(m);
    EXPECT_FALSE(w);
    // Tells a handle whose object has died from one that was never given an object.
    EXPECT_TRUE(m.WasSet());
}

}  // namespace
}  // namespace kl
