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

// Three root nodes, which the test below finds by their order: Top is 0, Link 1 and Zone 2. Keep
// that order when adding to the file. The hinge names Top by its id, and the reference resolves to
// the Body on that node.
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
    // Given the component registry alone; the templates here name no assets.
    content::Loader loader{runtime.Components()};
};

TEST_F(PhysicsContentTest, AFileSetsEveryPhysicsField) {
    log::Capture capture;
    auto hanger = loader.Parse(kHanger, "hanger.json");
    ASSERT_NE(hanger, nullptr);
    // A field name or value that the loader refuses would be logged, so silence here means that
    // the whole file was taken.
    EXPECT_TRUE(capture.Lines().empty());
    scene.Instantiate(*hanger, nullptr);
    ASSERT_EQ(scene.RootCount(), 3);
    Node& link = scene.Root(1);
    Body* body = link.Get<Body>();
    ASSERT_NE(body, nullptr);
    // The body's own mass field decides, not the capsule's density of 2.
    EXPECT_NEAR(body->Mass(), 2, 1e-5);
    EXPECT_FLOAT_EQ(body->Raw()->GetLinearDamping(), 0.5f);
    EXPECT_FLOAT_EQ(body->Raw()->GetAngularDamping(), 0.25f);
    EXPECT_FLOAT_EQ(body->Raw()->GetGravityScale(), 0.5f);
    auto* capsule = link.Get<CapsuleCollider>();
    // One collider can own several fixtures: b2Shape has no capsule kind, so a capsule is put
    // together from three. Friction and restitution are read from the first.
    ASSERT_EQ(capsule->Fixtures().size(), 3u);
    EXPECT_FLOAT_EQ(capsule->Fixtures()[0]->GetFriction(), 0.6f);
    EXPECT_FLOAT_EQ(capsule->Fixtures()[0]->GetRestitution(), 0.1f);
    auto* hinge = link.Get<HingeJoint>();
    // Stops the test before the cast below, whose result is dereferenced.
    ASSERT_NE(hinge->Raw(), nullptr);
    EXPECT_EQ(hinge->ConnectedBody(), scene.Root(0).Get<Body>());
    auto* revolute = static_cast<b2RevoluteJoint*>(hinge->Raw());
    EXPECT_TRUE(revolute->IsLimitEnabled());
    // Content gives angles in degrees and Box2D keeps radians: -30 becomes about -0.5236 and 45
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
    // A bad value costs the component and not the file: the template still loads, and its node is
    // made without a Body.
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(
        capture.HasContaining(log::Level::Error, "\"Floating\" is not one of Dynamic, Kinematic, Static"));
    Node& crate = scene.Instantiate(*file, nullptr);
    EXPECT_EQ(crate.Get<Body>(), nullptr);
}

// A field that must refuse -1. The range is the wording expected in the message: the default suits
// fields with just a lower bound, and density, which has an upper one too, gives its own.
struct BadNumber {
    const char* type;
    const char* field;
    const char* range = "of 0.0 or more";
};

void PrintTo(const BadNumber& b, std::ostream* out) { *out << b.type << "." << b.field; }

class PhysicsBadNumberTest : public PhysicsContentTest, public testing::WithParamInterface<BadNumber> {};

// Box2D would abort the game on these, or fill the world with NaN poses.
TEST_P(PhysicsBadNumberTest, ANegativeValueIsReportedAndLeavesTheComponentOut) {
    log::Capture capture;
    std::string type = GetParam().type, field = GetParam().field;
    // Builds a one-node file around the field under test, for example a Body with "linearDamping":
    // -1.
    std::string text = R"({ "nodes": [ { "name": "Crate", "components": [ { "type": ")" + type +
                       R"(", "fields": { ")" + field + R"(": -1 } } ] } ] })";
    auto file = loader.Parse(text, "crate.json");
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(capture.HasContaining(log::Level::Error, "crate.json"));
    EXPECT_TRUE(capture.HasContaining(log::Level::Error,
                                      "field \"" + field + "\": expects a number " + GetParam().range + ", got -1"));
    Node& crate = scene.Instantiate(*file, nullptr);
    // Stepping shows that the world still runs with the component left out.
    Steps(2);
    // The component is refused as a whole, not made with a default in place of the bad field.
    EXPECT_TRUE(crate.Components().empty());
}

// The name joins type and field with an underscore, because a dot is not allowed in a test's name.
INSTANTIATE_TEST_SUITE_P(Fields, PhysicsBadNumberTest,
                         testing::Values(BadNumber{"Body", "linearDamping"}, BadNumber{"Body", "angularDamping"},
                                         BadNumber{"BoxCollider", "friction"}, BadNumber{"CircleCollider", "density", "from 0.0 to 1000000.0"}),
                         [](const auto& info) { return std::string(info.param.type) + "_" + info.param.field; });

// Values that would blow the simulation up in its first steps are refused where they stand.
struct AbsurdCase {
    const char* name;
    // Pasted in right after the node's name, so it must be valid JSON members without a trailing
    // comma.
    const char* node;  // the fields of one node
    const char* complaint;
};

void PrintTo(const AbsurdCase& c, std::ostream* out) { *out << c.name; }

class PhysicsAbsurdValueTest : public PhysicsContentTest, public testing::WithParamInterface<AbsurdCase> {};

TEST_P(PhysicsAbsurdValueTest, IsReportedWithItsSpotAndLeftOut) {
    log::Capture capture;
    // Floor comes first so that the report has to pick out the right node, not merely the first.
    std::string text = std::string(R"({ "nodes": [ { "name": "Floor" }, { "name": "Man", )") + GetParam().node + "} ] }";
    auto file = loader.Parse(text, "man.json");
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(capture.HasContaining(log::Level::Error, "man.json: node \"Man\"")) << text;
    EXPECT_TRUE(capture.HasContaining(log::Level::Error, GetParam().complaint));
}

// The messages show the number as the JSON library prints it, not as it was typed: 1e6 comes back
// as 1000000.0, while the whole zeros beside it stay 0. The last row fails on the node's own
// position, the others on a field of a component.
INSTANTIATE_TEST_SUITE_P(
    Values, PhysicsAbsurdValueTest,
    testing::Values(
        AbsurdCase{"HugeMass", R"("components": [ { "type": "Body", "fields": { "mass": 1e38 } } ])",
                   "field \"mass\": expects a number from 0.0 to 1000000.0, got 1e+38"},
        AbsurdCase{"NegativeMass", R"("components": [ { "type": "Body", "fields": { "mass": -2 } } ])",
                   "field \"mass\": expects a number from 0.0 to 1000000.0, got -2"},
        AbsurdCase{"HugeDensity",
                   R"("components": [ { "type": "Body" }, { "type": "CircleCollider", "fields": { "density": 1e30 } } ])",
                   "field \"density\": expects a number from 0.0 to 1000000.0, got 1e+30"},
        AbsurdCase{"FarPosition", R"("position": [1e6, 0, 0], "components": [ { "type": "Body" } ])",
                   "field \"position\": expects coordinates from -100000 to 100000, got [1000000.0,0,0]"}),
    [](const auto& info) { return std::string(info.param.name); });

// A collider that makes no fixture still belongs to its body; when the body goes, whether with
// its node or alone, the collider must let go of it rather than touch it again.
struct ShapelessCase {
    const char* name;
    // A whole component object, placed after the Body on the same node.
    const char* collider;
};

void PrintTo(const ShapelessCase& c, std::ostream* out) { *out << c.name; }

class ShapelessColliderTest : public PhysicsContentTest, public testing::WithParamInterface<ShapelessCase> {
protected:
    // Loads a node with a Body and the row's collider, and returns the live node. The check is an
    // EXPECT because ASSERT works just in functions that return void.
    Node& Load() {
        std::string text = R"({"nodes":[{"name":"Man","components":[{"type":"Body"},)" +
                           std::string(GetParam().collider) + "]}]}";
        auto file = loader.Parse(text, "man.json");
        EXPECT_NE(file, nullptr);
        files.push_back(std::move(file));
        return scene.Instantiate(*files.back(), nullptr);
    }
    // Keeps the loaded templates alive until the fixture goes, past the return of Load.
    std::vector<std::shared_ptr<const content::ContentTemplate>> files;
};

TEST_P(ShapelessColliderTest, LetsGoOfItsBodyWhenTheSceneIsTornDown) {
    log::Capture capture;
    Node& man = Load();
    Steps(2);
    auto* collider = man.Get<Collider>();
    ASSERT_NE(collider, nullptr);
    // Unlike a refused field value, a shape that cannot be built does not cost the component: the
    // collider is there, without fixtures, and a warning says so.
    EXPECT_TRUE(collider->Fixtures().empty());
    EXPECT_TRUE(capture.HasContaining(log::Level::Warn, "that part of it is left out"));
    // Body and collider go in one sweep, and the collider has no fixture through which the body
    // could be found. Nothing is asserted afterwards: getting through the teardown and one more
    // step is the check.
    scene.DestroyAll();
    Steps(1);
}

TEST_P(ShapelessColliderTest, LetsGoOfItsBodyWhenTheBodyGoesAlone) {
    Node& man = Load();
    Steps(1);
    // Destroys the Body component and not its node, so the collider outlives the body it was
    // attached to.
    scene.Destroy(*man.Get<Body>());
    Steps(2);
    auto* collider = man.Get<Collider>();
    ASSERT_NE(collider, nullptr);
    // Null and not a stale pointer: the collider has to be told of the body's end even though it
    // has no fixture on it.
    EXPECT_EQ(collider->AttachedBody(), nullptr);
    EXPECT_TRUE(collider->Fixtures().empty());
}

// Each row gives a shape with nothing to build: a box without area, a circle without radius, an
// edge without points, and a polygon whose three points are two corners, as [1,0] is given twice.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapelessColliderTest,
    testing::Values(ShapelessCase{"BoxOfSizeZero", R"({"type":"BoxCollider","fields":{"size":[0,0]}})"},
                    ShapelessCase{"CircleOfRadiusZero", R"({"type":"CircleCollider","fields":{"radius":0}})"},
                    ShapelessCase{"EdgeWithNoPoints", R"({"type":"EdgeCollider","fields":{"points":[]}})"},
                    ShapelessCase{"PolygonOfTwoCorners",
                                  R"({"type":"PolygonCollider","fields":{"points":[[0,0],[1,0],[1,0]]}})"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kl::testing_physics
