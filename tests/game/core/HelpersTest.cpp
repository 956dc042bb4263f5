/*
 * Checks the ClearWhite colour and TransformUtility::DestroyAllChildren, which marks children at
 * once but leaves their removal to the end of the frame. Each child made by the fixture carries a
 * Marker that records its node's name on destruction, which lets a test compare removal order with
 * creation order. The list of names is shared at file level, so the fixture empties it before each
 * test.
 */
#include "game/core/ColorUtils.h"
#include "game/core/TransformUtility.h"

#include "engine/runtime/Runtime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kl {
namespace {

TEST(ColorUtilsTest, ClearWhiteIsWhiteWithZeroAlpha) {
    EXPECT_EQ(ColorUtils::ClearWhite, (Color{1, 1, 1, 0}));
}

std::vector<std::string> destroyed;

class Marker : public Component {
public:
    void OnDestroyed() override { destroyed.push_back(GetNode().Name()); }
};

class DestroyAllChildrenTest : public ::testing::Test {
protected:
    void SetUp() override { destroyed.clear(); }
    Node& AddChild(const std::string& name) {
        Node& child = scene.CreateNode(name, &parent);
        child.Add<Marker>();
        return child;
    }
    Runtime runtime;
    Scene& scene = runtime.GetScene();
    Node& parent = scene.CreateNode("list");
};

TEST_F(DestroyAllChildrenTest, WithoutChildrenDoesNothing) {
    TransformUtility::DestroyAllChildren(parent);
    runtime.StepFrame();
    EXPECT_EQ(parent.ChildCount(), 0);
    EXPECT_FALSE(parent.IsMarkedForDestroy());
}

TEST_F(DestroyAllChildrenTest, ChildrenStayUntilTheEndOfTheFrameAndGoLastFirst) {
    for (const char* name : {"a", "b", "c"}) AddChild(name);
    TransformUtility::DestroyAllChildren(parent);
    EXPECT_EQ(parent.ChildCount(), 3);
    EXPECT_EQ(parent.Child(0).Name(), "a");
    // Marked, yet still counted and reachable by index until the frame ends.
    EXPECT_TRUE(parent.Child(0).IsMarkedForDestroy());
    EXPECT_TRUE(destroyed.empty());
    runtime.StepFrame();
    EXPECT_EQ(parent.ChildCount(), 0);
    EXPECT_EQ(destroyed, (std::vector<std::string>{"c", "b", "a"}));
}

TEST_F(DestroyAllChildrenTest, AChildAddedAfterTheCallInTheSameFrameStays) {
    AddChild("old");
    TransformUtility::DestroyAllChildren(parent);
    // Only children present at the call are marked, so this one survives the same frame's removal.
    AddChild("new");
    runtime.StepFrame();
    ASSERT_EQ(parent.ChildCount(), 1);
    EXPECT_EQ(parent.Child(0).Name(), "new");
    EXPECT_FALSE(parent.IsMarkedForDestroy());
}

}  // namespace
}  // namespace kl
