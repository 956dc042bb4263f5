// The physics components as content files set them.
#include "PhysicsFixture.h"

#include "engine/content/Loader.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PolygonCollider.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_revolute_joint.h>

namespace kl::testing_physics {
namespace {

// Feeds JSON node files through content::Loader and checks the result at the far end: live Box2D
// values for a good file, logged errors and absent components for a bad one. Parse turns the text
// into an object that scene.Instantiate builds nodes from, and a bad field does not make Parse
// return null. Each test starts its log capture before Parse so that it hears what parsing
// reports. The order of the nodes in kHanger matters, because the test finds them by root index: 0
// is the top, 1 the link, 2 the zone.
const char* const kHanger = R"({ "nodes": [
  { "id": "top", "name": "Top", "position": [0, 10, 0],
    "components": [ { "type": "Body", "fields": { "type": "Kinematic" } } ] },
  { "id": "link", "name": "Link", "position": [0, 9.5, 0],
    "components": [
      { "type": "Body", "fields": { "mass": 2, "linearDamping": 0.5, "angularDamping": 0.25,
                                    "gravityScale": 0.5, "fixedRotation": false } },
      { "type": "CapsuleCollider", "fields": { "size": [0.2, 1], "direction": "Vertical",
                                               "friction": 0.6, "restitution": 0.1, "density": 2 } },
      { "type": "HingeJoint", "fields": { "connectedBody": "#top", "anchor": [0, 0.5],
                                          "useLimits": true, "lowerAngle": -30, "upperAngle": 45 } } ] },
  { "id": "zone", "name": "Zone",
    "components": [
      { "type": "PolygonCollider", "fields": { "isTrigger": true, "offset": [1, 0],
                                               "points": [[0, 0], [1, 0], [1, 1], [0, 1]] } } ] }
] })";

class PhysicsContentTest : public PhysicsTest {
protected:
    // Base class members are constructed first, so runtime already exists when this initializer
    // asks it for its components.
    content::Loader loader{runtime.Components()};
};

TEST_F(PhysicsContentTest, AFileSetsEveryPhysicsField) {
    log::Capture capture;
    auto hanger = loader.Parse(kHanger, "hanger.json");
    ASSERT_NE(hanger, nullptr);
    EXPECT_TRUE(capture.Lines().empty());
    scene.Instantiate(*hanger, nullptr);
    ASSERT_EQ(scene.RootCount(), 3);
    Node& link = scene.Root(1);
    Body* body = link.Get<Body>();
    ASSERT_NE(body, nullptr);
    // The mass field wins over the collider's density: the capsule's pieces at density 2 would
    // weigh about 0.45, not 2.
    EXPECT_NEAR(body->Mass(), 2, 1e-5);
    EXPECT_FLOAT_EQ(body->Raw()->GetLinearDamping(), 0.5f);
    EXPECT_FLOAT_EQ(body->Raw()->GetAngularDamping(), 0.25f);
    EXPECT_FLOAT_EQ(body->Raw()->GetGravityScale(), 0.5f);
    auto* capsule = link.Get<CapsuleCollider>();
    // A 0.2 by 1 vertical capsule is longer than it is wide, so it is made of a box and two caps.
    ASSERT_EQ(capsule->Fixtures().size(), 3u);
    EXPECT_FLOAT_EQ(capsule->Fixtures()[0]->GetFriction(), 0.6f);
    EXPECT_FLOAT_EQ(capsule->Fixtures()[0]->GetRestitution(), 0.1f);
    auto* hinge = link.Get<HingeJoint>();
    ASSERT_NE(hinge->Raw(), nullptr);
    // "#top" refers to the node's id, not to its name "Top", and resolves to the Body on that
    // node.
    EXPECT_EQ(hinge->ConnectedBody(), scene.Root(0).Get<Body>());
    // The cast is unchecked and relies on HingeJoint building a revolute joint.
    auto* revolute = static_cast<b2RevoluteJoint*>(hinge->Raw());
    EXPECT_TRUE(revolute->IsLimitEnabled());
    // The file gives degrees and Box2D holds radians: -30 becomes about -0.5236, and 45 below
    // about 0.7854.
    EXPECT_NEAR(revolute->GetLowerLimit(), -30 * 3.14159265f / 180, 1e-5);
    EXPECT_NEAR(revolute->GetUpperLimit(), 45 * 3.14159265f / 180, 1e-5);
    auto* zone = scene.Root(2).Get<PolygonCollider>();
    ASSERT_EQ(zone->Fixtures().size(), 1u);
    EXPECT_TRUE(zone->IsTrigger());
    EXPECT_TRUE(Near(zone->Offset(), {1, 0}, 0));
}

TEST_F(PhysicsContentTest, ABadEnumNameLeavesTheComponentOut) {
    log::Capture capture;
    auto file = loader.Parse(R"({ "nodes": [ { "name": "Crate",
        "components": [ { "type": "Body", "fields": { "type": "Floating" } } ] } ] })",
                             "crate.json");
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(
        capture.HasContaining(log::Level::Error, "\"Floating\" is not one of Dynamic, Kinematic, Static"));
    Node& crate = scene.Instantiate(*file, nullptr);
    // The node itself is still created; only the component with the bad value is missing.
    EXPECT_EQ(crate.Get<Body>(), nullptr);
}

// One component type and one of its numeric fields; the strings go into the JSON text, the
// expected message and the test's name.
struct BadNumber {
    const char* type;
    const char* field;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it has to stay
// in the namespace of BadNumber.
void PrintTo(const BadNumber& b, std::ostream* out) { *out << b.type << "." << b.field; }

class PhysicsBadNumberTest : public PhysicsContentTest, public testing::WithParamInterface<BadNumber> {};

// Box2D would abort the game on these, or fill the world with NaN poses.
TEST_P(PhysicsBadNumberTest, ANegativeValueIsReportedAndLeavesTheComponentOut) {
    log::Capture capture;
    std::string type = GetParam().type, field = GetParam().field;
    // For Body and linearDamping the spliced component reads { "type": "Body", "fields": {
    // "linearDamping": -1 } }.
    std::string text = R"({ "nodes": [ { "name": "Crate", "components": [ { "type": ")" + type +
                       R"(", "fields": { ")" + field + R"(": -1 } } ] } ] })";
    auto file = loader.Parse(text, "crate.json");
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(capture.HasContaining(log::Level::Error, "crate.json"));
    EXPECT_TRUE(capture.HasContaining(log::Level::Error,
                                      "field \"" + field + "\": expects a number of 0.0 or more, got -1"));
    Node& crate = scene.Instantiate(*file, nullptr);
    // Steps the world so that a bad value that had reached Box2D would have the chance to do its
    // harm.
    Steps(2);
    EXPECT_TRUE(crate.Components().empty());
}

// The generated names, such as Body_linearDamping, join with an underscore because GoogleTest does
// not accept a dot in a test name.
INSTANTIATE_TEST_SUITE_P(Fields, PhysicsBadNumberTest,
                         testing::Values(BadNumber{"Body", "linearDamping"}, BadNumber{"Body", "angularDamping"},
                                         BadNumber{"BoxCollider", "friction"}, BadNumber{"CircleCollider", "density"}),
                         [](const auto& info) { return std::string(info.param.type) + "_" + info.param.field; });

}  // namespace
}  // namespace kl::testing_physics
