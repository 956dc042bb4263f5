/*
 * Checks the band drawn along a rope of several links. ChainStage writes a stage as JSON text, the
 * fixture loads it, and the tests compare the band's joint points with the places where the hinges
 * of the chain sit in the world. They also cover who draws what: the links go dark, the control
 * point and the man do not, and a band named by the stage is used in place of a second one.
 */
#include "engine/physics/Body.h"
#include "engine/render/SpriteRenderer.h"
#include "game/stage/RopeRenderer.h"
#include "tests/game/stage/StageFixture.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>

namespace kl {
namespace {

constexpr int kLinks = 4;
// The JSON below repeats this length as plain numbers: box height 0.3 and hinge anchors at half of
// it, 0.15. Change them together.
constexpr float kLink = 0.3f;

// A rope as the stages hang theirs: the control point at (0, 12), links 0.3 long each
// hinged at its top to the body above, and the man hinged by his hands to the last link.
// `ropeExtra` goes into the rope node's component list.
std::string ChainStage(const std::string& ropeExtra = "") {
    std::string children = R"({"id": "control", "position": [0, 12, 0], "components": [
        {"type": "Body", "fields": {"type": "Kinematic"}}, {"type": "SpriteRenderer"}]})";
    std::string above = "control";
    for (int i = 0; i < kLinks; ++i) {
        std::string id = fmt::format("link{}", i);
        // Centres lie half a link below the hinge: link0 at 11.85 has its top at 12, on the
        // control point, and link1 at 11.55 has its top at 11.7, the foot of link0.
        children += fmt::format(R"(, {{"id": "{}", "position": [0, {}, 0], "components": [
            {{"type": "Body", "fields": {{"mass": 0.05}}}}, {{"type": "BoxCollider", "fields": {{"size": [0.06, 0.3]}}}},
            {{"type": "HingeJoint", "fields": {{"connectedBody": "#{}", "anchor": [0, 0.15]}}}},
            {{"type": "SpriteRenderer"}}]}})",
                                id, 12 - kLink * (static_cast<float>(i) + 0.5f), above);
        // The next link hinges to this one; after the loop the name is that of the last link,
        // which the man needs.
        above = id;
    }
    // With four links the man's centre is 12 - 1.2 - 0.35 = 10.45, so his anchor 0.35 higher meets
    // the last link's foot at 10.8 and the chain starts unstretched.
    children += fmt::format(R"(, {{"id": "man", "position": [0, {}, 0], "components": [
        {{"type": "Body", "fields": {{"mass": 1}}}}, {{"type": "BoxCollider", "fields": {{"size": [0.3, 0.6]}}}},
        {{"type": "HingeJoint", "fields": {{"connectedBody": "#{}", "anchor": [0, 0.35]}}}},
        {{"type": "EnvironmentInteractor"}}, {{"type": "SpriteRenderer"}}]}})",
                            12 - kLink * kLinks - 0.35f, above);
    // Braces are doubled because fmt reads single ones as placeholders. `ropeExtra` lands right
    // behind the Rope component, so it has to start with a comma.
    return fmt::format(R"({{"nodes": [{{"id": "stage",
  "components": [{{"type": "StageController", "fields": {{"cat": "#cat", "environmentObjectRoot": "#environment"}}}}],
  "children": [
    {{"id": "rope", "components": [{{"type": "Rope", "fields": {{"controlledTransform": "#control",
       "moveSpeed": 4, "manTransform": "#man", "interactor": "#man"}}}}{}], "children": [{}]}},
    {{"id": "cat", "components": [{{"type": "SpriteRenderer"}}]}},
    {{"id": "environment"}}]}}]}})",
                       ropeExtra, children);
}

class RopeRendererTest : public stagetest::StageFixture {
protected:
    void SetUp() override { Load(ChainStage()); }
    RopeRenderer& Band() const { return On<RopeRenderer>("rope"); }
    // Goes through the node's whole transform, so a swung link gives its hinge where it really is
    // and not straight above its centre.
    Vec2 At(const std::string& node, Vec3 local) const {
        Vec3 p = Named(node).TransformPoint(local);
        return {p.x, p.y};
    }
    static void ExpectNear(Vec2 actual, Vec2 expected, const std::string& what) {
        EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
        EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    }
};

TEST_F(RopeRendererTest, TheRopeBringsItsBandAndTheLinksStopDrawingThemselves) {
    EXPECT_EQ(Named("rope").FindAllInChildren<RopeRenderer>().size(), 1u);
    Frames(1);
    for (int i = 0; i < kLinks; ++i) EXPECT_FALSE(On<SpriteRenderer>(fmt::format("link{}", i)).Enabled()) << i;
    EXPECT_TRUE(On<SpriteRenderer>("man").Enabled());
    EXPECT_TRUE(On<SpriteRenderer>("control").Enabled());
    EXPECT_EQ(Band().Links().size(), static_cast<std::size_t>(kLinks));
}

TEST_F(RopeRendererTest, ABandTheStageNamesIsTheOneUsed) {
    Load(ChainStage(R"(, {"type": "RopeRenderer", "fields": {"sortOrder": 7}})"));
    Frames(1);  // the first stage goes
    EXPECT_EQ(Named("rope").FindAllInChildren<RopeRenderer>().size(), 1u);
    EXPECT_EQ(Band().SortOrder(), 7);
}

TEST_F(RopeRendererTest, TheBandRunsFromTheControlPointThroughEveryJointToTheHands) {
    // Swung about a while, so the joints are wherever the chain has put them.
    input.InjectAxis("Horizontal", 1);
    // The injected axis moves the control point only once play has begun.
    controller->Init();
    Frames(40);
    std::vector<Vec2> points = Band().JointPoints();
    // The top of the first link is the control point itself.
    ASSERT_EQ(points.size(), static_cast<std::size_t>(kLinks + 1));
    Vec3 control = Named("control").Position();
    ExpectNear(points.front(), {control.x, control.y}, "control point");
    for (int i = 1; i < kLinks; ++i) ExpectNear(points[i], At(fmt::format("link{}", i), {0, 0.15f, 0}), "joint");
    ExpectNear(points.back(), At("man", {0, 0.35f, 0}), "hands");
}

TEST_F(RopeRendererTest, OnceTheManLetsGoTheBandEndsAtTheFootOfTheLastLink) {
    Frames(1);
    On<Body>("man").SetEnabled(false);
    // No frame runs after the body is switched off, so the points must follow the hinge's present
    // state and not one kept from the last frame.
    std::vector<Vec2> points = Band().JointPoints();
    // The count stays at five: the last point moves from the hands to the link's foot, it does not
    // vanish.
    ASSERT_EQ(points.size(), static_cast<std::size_t>(kLinks + 1));
    ExpectNear(points.back(), At(fmt::format("link{}", kLinks - 1), {0, -0.15f, 0}), "foot of the last link");
    EXPECT_EQ(Band().Links().size(), static_cast<std::size_t>(kLinks));
}

}  // namespace
}  // namespace kl
