// A small template from JSON: its node tree loads, instantiates under a parent, and the
// tweens its components start run and stop on the frame loop.
#include "engine/content/Fields.h"
#include "engine/content/Loader.h"
#include "engine/runtime/Runtime.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

namespace kl {
namespace {

// Moves its node to `target` on its first frame.
class Glider : public Component {
public:
    static void Describe(content::Fields<Glider>& f) {
        f.Field("target", &Glider::target);
        f.Field("duration", &Glider::duration);
        f.Enum("ease", &Glider::ease, {{"Linear", Ease::Linear}, {"OutQuad", Ease::OutQuad}});
    }
    void OnFirstFrame() override {
        move = GetScene().GetServices().tweens.Move(GetNode(), target, duration, Space::Local).SetEase(ease);
    }
    void OnDestroyed() override { GetScene().GetServices().tweens.KillAll(GetNode()); }

    Vec3 target;
    float duration = 1;
    Ease ease = Ease::OutQuad;
    Tween move;
};

constexpr const char* kTemplate = R"({ "nodes": [
  { "id": "root", "name": "Hazards", "position": [0, 10, 0], "children": [
    { "id": "plate", "name": "Plate", "position": [-1, 0, 0],
      "components": [ { "type": "Glider", "fields": { "target": [1, 0, 0], "duration": 0.1, "ease": "Linear" } } ] },
    { "id": "slow", "name": "Slow", "components": [ { "type": "Glider", "fields": { "target": [0, 2, 0] } } ] }
  ] } ] })";

TEST(TemplateTweenTest, LoadsInstantiatesAndItsTweensRunAndStop) {
    Runtime runtime;
    runtime.Components().Add<Glider>("Glider");
    content::Loader loader(runtime.Components(), &runtime.GetAssets());
    auto tpl = loader.Parse(kTemplate, "hazards.json");
    ASSERT_NE(tpl, nullptr);
    Node& parent = runtime.GetScene().CreateNode("Stage Root");
    Node& root = runtime.GetScene().Instantiate(*tpl, &parent);
    ASSERT_EQ(&parent.Child(0), &root);
    ASSERT_EQ(root.ChildCount(), 2);
    Node& plate = root.Child(0);
    Node& slow = root.Child(1);
    EXPECT_FLOAT_EQ(plate.Position().y, 10);

    runtime.StepFrame(0.02f);  // first frame starts the tweens, which move by one frame
    EXPECT_NEAR(plate.LocalPosition().x, -1 + 2 * 0.2f, 1e-5f);
    runtime.StepFrames(3, 0.02f);
    EXPECT_NEAR(plate.LocalPosition().x, -1 + 2 * 0.8f, 1e-5f);
    runtime.StepFrame(0.02f);
    EXPECT_FLOAT_EQ(plate.LocalPosition().x, 1);
    EXPECT_FALSE(plate.Get<Glider>()->move.IsActive());

    // The slow one (default duration 1 s, out-quad) is stopped by destroying the template.
    Tween slowMove = slow.Get<Glider>()->move;
    float y = slow.LocalPosition().y;
    EXPECT_GT(y, 0);
    EXPECT_LT(y, 2);
    runtime.GetScene().Destroy(root);
    runtime.StepFrame(0.02f);
    EXPECT_FALSE(slowMove.IsActive());
    EXPECT_EQ(runtime.GetTweens().ActiveCount(), 0);
}

}  // namespace
}  // namespace kl
