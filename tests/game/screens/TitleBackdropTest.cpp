// The backdrop on its own, built from a small content file: transparent from its creation
// step, fading in what is active, its hook pinned to the follow point every frame, and its
// rope's snapshot restored on demand.
#include "engine/content/Loader.h"
#include "engine/physics/Body.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/ScreenGroup.h"
#include "game/core/ColorUtils.h"
#include "game/screens/ScreenComponents.h"
#include "game/screens/TitleBackgroundController.h"
#include "tests/game/screens/TestScreen.h"
#include "tests/sdk/backend/TestFiles.h"

#include <gtest/gtest.h>

namespace kl {
namespace {

// Fixed step for the counts below: 10 frames are 0.2 s, 25 are 0.5 s and 30 are 0.6 s.
constexpr float kFrame = 1.0f / 50;
// The hook starts exactly on the follow point, so the rope is at rest until a test moves Follow.
// The link is 0.3 high and centred at y 4.7, so its anchor 0.15 up puts the hinge at its top edge,
// y 4.85. Spare is inactive and has both a body and a green sprite, to show that the fade and the
// snapshot each leave inactive nodes out.
constexpr const char* kBackdrop = R"({ "nodes": [
  { "id": "backdrop", "name": "Backdrop", "components": [
      { "type": "ScreenGroup", "id": "group" },
      { "type": "TitleBackgroundController", "fields": { "ropeTransform": "#rope", "ropeFollowTransform": "#follow",
          "ropeHookTransform": "#hook", "canvasGroup": "#group" } } ],
    "children": [
      { "id": "follow", "name": "Follow", "position": [0, 5, 0] },
      { "id": "rope", "name": "Rope", "children": [
        { "id": "hook", "name": "Hook", "position": [0, 5, 0], "components": [
            { "type": "Body", "fields": { "type": "Kinematic" } },
            { "type": "SpriteRenderer", "fields": { "color": [1, 0, 0, 1] } } ] },
        { "id": "link", "name": "Link", "position": [0, 4.7, 0], "components": [
            { "type": "Body", "fields": { "type": "Dynamic", "mass": 0.1 } },
            { "type": "BoxCollider", "fields": { "size": [0.06, 0.3] } },
            { "type": "HingeJoint", "fields": { "connectedBody": "#hook", "anchor": [0, 0.15] } } ] },
        { "name": "Spare", "active": false, "position": [3, 3, 0], "components": [
            { "type": "Body", "fields": { "type": "Dynamic" } },
            { "type": "SpriteRenderer", "fields": { "color": [0, 1, 0, 1] } } ] } ] } ] } ] })";

// Instantiates the backdrop and keeps plain pointers into the scene, which owns the nodes and
// components. The constructor steps no frame, so a test sees the state left by the creation step
// until it calls Step.
class TitleBackdropTest : public testing::Test {
protected:
    TitleBackdropTest() {
        RegisterScreenComponents(runtime.Components());
        content::Loader loader(runtime.Components(), &runtime.GetAssets());
        auto backdrop = loader.Parse(kBackdrop, "backdrop.json");
        // Throwing ends the test here, before the null result could be dereferenced.
        if (!backdrop) throw std::runtime_error("the test backdrop does not load");
        runtime.GetScene().Instantiate(*backdrop, nullptr);
        controller = runtime.GetScene().FindFirst<TitleBackgroundController>();
        group = controller->Get<ScreenGroup>();
        hook = &NodeNamed(runtime.GetScene(), "Hook");
        link = &NodeNamed(runtime.GetScene(), "Link");
        follow = &NodeNamed(runtime.GetScene(), "Follow");
        // NodeNamed also walks inactive nodes, which is what lets it find Spare.
        spare = &NodeNamed(runtime.GetScene(), "Spare");
    }
    void Step(int frames) { runtime.StepFrames(frames, kFrame); }

    Runtime runtime{RuntimeOptions{}, testing_files::FreshFileForThisTest(".store.json")};
    TitleBackgroundController* controller = nullptr;
    ScreenGroup* group = nullptr;
    Node* hook = nullptr;
    Node* link = nullptr;
    Node* follow = nullptr;
    Node* spare = nullptr;
};

TEST_F(TitleBackdropTest, StartsTransparentTouchingOnlyTheSpritesActiveThen) {
    EXPECT_FLOAT_EQ(group->Alpha(), 0);
    // The whole colour is replaced, not just its alpha: the hook's red from the file is gone.
    EXPECT_EQ(hook->Get<SpriteRenderer>()->GetColor(), ColorUtils::ClearWhite);
    EXPECT_EQ(spare->Get<SpriteRenderer>()->GetColor(), (Color{0, 1, 0, 1})) << "inactive at creation";
    EXPECT_FALSE(controller->IsPlaying());
}

TEST_F(TitleBackdropTest, FadeInBringsTheGroupAndTheActiveSpritesUpFromNothing) {
    Step(1);
    controller->FadeIn();
    Step(10);
    EXPECT_GT(group->Alpha(), 0);
    EXPECT_LT(group->Alpha(), 1);
    // The fade is still under way after 10 frames (0.2 s) and must be complete after 21 (0.42 s),
    // so a longer fade time needs more steps here.
    Step(11);
    EXPECT_FLOAT_EQ(group->Alpha(), 1);
    EXPECT_FLOAT_EQ(hook->Get<SpriteRenderer>()->GetColor().a, 1);
    EXPECT_EQ(spare->Get<SpriteRenderer>()->GetColor(), (Color{0, 1, 0, 1}));
}

TEST_F(TitleBackdropTest, TheHookIsPinnedToTheFollowPointEveryFrame) {
    // Each place is compared exactly after a single frame: the hook jumps to the follow point and
    // does not ease towards it.
    for (Vec3 place : {Vec3{1, 5, 0}, Vec3{1.5f, 4.5f, 0}, Vec3{-2, 6, 0}}) {
        follow->SetPosition(place);
        Step(1);
        EXPECT_EQ(hook->Position(), place);
    }
    // The link is moved by physics through its joint, so it gets half a second to catch up with
    // the last place, x = -2, and a tolerance for its swing.
    Step(25);
    EXPECT_LT(std::fabs(link->Position().x - (-2)), 0.5f) << "the chain is carried along";
}

TEST_F(TitleBackdropTest, ResetPutsTheSnapshotBackAndStopsTheChainsDrift) {
    Step(1);
    // Hook and link make 2; Spare would be the third.
    EXPECT_EQ(controller->SnapshotSize(), 2) << "inactive bodies are not part of the rope";
    follow->SetPosition({2, 5, 0});
    Step(30);
    // An assertion that stops the test: if the link had not left x = 0, the checks after the reset
    // would pass without proving anything.
    ASSERT_GT(std::fabs(link->Position().x), 0.5f);
    // The checks that follow step no frame, so the reset has to move the bodies at once. The hook
    // returns to x = 0 although Follow still stands at x = 2.
    controller->ResetRopePosition();
    EXPECT_EQ(hook->Position(), (Vec3{0, 5, 0})) << "the hook is a body of the snapshot too";
    EXPECT_NEAR(link->Position().x, 0, 1e-5f);
    EXPECT_NEAR(link->Position().y, 4.7f, 1e-5f);
    // Position alone is not enough: with its old velocity the link would drift off again from the
    // restored place.
    Vec2 velocity = link->Get<Body>()->LinearVelocity();
    EXPECT_FLOAT_EQ(velocity.x, 0);
    EXPECT_FLOAT_EQ(velocity.y, 0);
    // The per-frame pinning takes over again and overrides the restored hook position.
    Step(1);
    EXPECT_EQ(hook->Position(), (Vec3{2, 5, 0})) << "and back on its follow point the next frame";
}

TEST_F(TitleBackdropTest, StopHidesTheRopeAndPlayShowsItAgain) {
    controller->Play();
    EXPECT_TRUE(controller->IsPlaying());
    controller->Stop();
    // Hiding is checked after one frame, while the second Play has to show the rope immediately,
    // with no step between.
    Step(1);
    EXPECT_FALSE(hook->ActiveInHierarchy());
    controller->Play();
    EXPECT_TRUE(hook->ActiveInHierarchy());
}

}  // namespace
}  // namespace kl
