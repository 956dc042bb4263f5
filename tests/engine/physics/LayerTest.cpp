// Collision layers: the project's table, and colliders meeting or passing each other by it.
#include "PhysicsFixture.h"

#include "engine/content/ContentPath.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/CollisionLayers.h"

#include <box2d/b2_fixture.h>
#include <nlohmann/json.hpp>

namespace kl::testing_physics {
namespace {

using physics::CollisionLayers;

// The second argument is the name that complaints about the table begin with.
CollisionLayers Table(const char* text) { return CollisionLayers::Parse(nlohmann::json::parse(text), "layers.json"); }

TEST(CollisionLayersTest, EitherSideNamingTheOtherIsEnoughAndDefaultMeetsEveryLayer) {
    auto layers = Table(R"({"layers": {"Rope": ["Rope", "Scenery"], "Man": ["Goal"], "Goal": [], "Scenery": []}})");
    // Goal's list is empty, yet it meets Man because Man names it. A layer meets itself just when
    // it lists itself: Rope does, Scenery and Goal do not.
    EXPECT_TRUE(layers.Collide("Rope", "Rope"));
    EXPECT_TRUE(layers.Collide("Rope", "Scenery"));
    EXPECT_TRUE(layers.Collide("Scenery", "Rope"));
    EXPECT_TRUE(layers.Collide("Goal", "Man"));
    EXPECT_FALSE(layers.Collide("Man", "Rope"));
    EXPECT_FALSE(layers.Collide("Scenery", "Scenery"));
    EXPECT_FALSE(layers.Collide("Goal", "Goal"));
    for (const char* layer : {"Default", "Rope", "Man", "Goal", "Scenery"}) EXPECT_TRUE(layers.Collide("Default", layer));
    // A filter joins the layer's bits with the collider's own group. Box2D looks at the group
    // first: two equal groups other than 0 settle it, colliding if positive and passing if
    // negative; otherwise the bits decide.
    b2Filter rope = layers.Filter("Rope", -3);
    EXPECT_EQ(rope.groupIndex, -3);
    EXPECT_NE(rope.categoryBits, layers.Filter("Man", 0).categoryBits);
}

// A table that must be refused. The complaint is the middle of the log line; the test puts the
// file name before it and the fallback to Default after it.
struct BadTable {
    const char* name;
    const char* text;
    const char* complaint;
};

void PrintTo(const BadTable& b, std::ostream* out) { *out << b.name; }

class BadLayerTableTest : public testing::TestWithParam<BadTable> {};

TEST_P(BadLayerTableTest, IsReportedNamingTheFileAndLeavesDefaultAlone) {
    log::Capture capture;
    auto layers = Table(GetParam().text);
    EXPECT_TRUE(capture.Has(log::Level::Error, std::string("layers.json: ") + GetParam().complaint +
                                                   "; every collider is on the Default layer"))
        << (capture.Lines().empty() ? "nothing logged" : capture.Lines().back().text);
    EXPECT_TRUE(layers.Has("Default"));
    // One bad entry drops the whole table: some rows do define Rope, and it is still unknown
    // afterwards.
    EXPECT_FALSE(layers.Has("Rope"));
}

// Box2D's category bits are 16 wide and Default takes one, which leaves 15. The last row lists
// sixteen layers, a to p, so Default makes seventeen.
INSTANTIATE_TEST_SUITE_P(
    Tables, BadLayerTableTest,
    testing::Values(BadTable{"NoLayers", R"({"layer": {}})", "expects an object with a \"layers\" object"},
                    BadTable{"NotAList", R"({"layers": {"Rope": "Rope"}})", "layer \"Rope\" expects an array of layer names"},
                    BadTable{"UnknownLayer", R"({"layers": {"Rope": ["Sky"]}})",
                             "layer \"Rope\" names \"Sky\", which is no layer"},
                    BadTable{"DefaultGivenAList", R"({"layers": {"Default": []}})",
                             "\"Default\" collides with every layer and takes no list"},
                    BadTable{"SeventeenLayers",
                             R"({"layers": {"a":[],"b":[],"c":[],"d":[],"e":[],"f":[],"g":[],"h":[],"i":[],
                                            "j":[],"k":[],"l":[],"m":[],"n":[],"o":[],"p":[]}})",
                             "has more than 15 layers besides Default"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CollisionLayersTest, TheGamesTableNamesTheLayersItsStagesUse) {
    log::Capture capture;
    // Reads the project's real file instead of a literal, so renaming a layer there fails here.
    // The empty log shows that the table was accepted and not replaced by the fallback.
    auto layers = CollisionLayers::Read(content::ContentRoot());
    EXPECT_TRUE(capture.Lines().empty());
    for (const char* layer : {"Rope", "Man", "Hazard", "Goal", "Scenery"}) EXPECT_TRUE(layers.Has(layer)) << layer;
}

class LayerTest : public PhysicsTest {
protected:
    // The table is in place before a test makes its first collider. Man and Rope do not name each
    // other, which gives the tests a pair that passes.
    void SetUp() override {
        world.SetLayers(Table(R"({"layers": {"Rope": ["Rope", "Scenery"], "Man": ["Scenery"], "Scenery": []}})"));
    }
    // A ball dropped onto a floor: where it is after a second tells whether they met.
    float DropOnto(const ColliderDef& ball, const ColliderDef& floor) {
        // The floor is a collider without a Body and stays at y = 0, while the ball starts at y =
        // 1 and falls. If they meet, the ball's centre comes to rest above 0; if not, it ends
        // below. The sign of the result is therefore the answer.
        MakeNode("floor", {0, 0, 0}).Add<BoxCollider>(Vec2{4, 0.2f}, floor);
        Node& node = MakeNode("ball", {0, 1, 0});
        node.Add<Body>();
        node.Add<CircleCollider>(0.25f, ball);
        Steps(60);
        return node.Position().y;
    }
};

TEST_F(LayerTest, CollidersMeetOnlyWhereTheTableSays) {
    struct Case {
        const char* ball;
        const char* floor;
        bool meet;
    };
    // Man on Default meets although Man lists just Scenery, since Default needs no entry.
    for (Case c : {Case{"Man", "Scenery", true}, Case{"Rope", "Scenery", true}, Case{"Man", "Rope", false},
                   Case{"Default", "Rope", true}, Case{"Man", "Default", true}}) {
        // Without this the floor of the case before would still be there to catch the ball.
        scene.DestroyAll();
        float y = DropOnto({.layer = c.ball}, {.layer = c.floor});
        EXPECT_EQ(y > 0, c.meet) << c.ball << " on " << c.floor << " ends at " << y;
    }
}

TEST_F(LayerTest, OneNegativeGroupNeverCollidesWithinItself) {
    // Rope lists itself, so the table alone would make both drops meet. The equal groups -1 and -1
    // override it; -1 and -2 differ, which hands the choice back to the table.
    EXPECT_LT(DropOnto({.layer = "Rope", .group = -1}, {.layer = "Rope", .group = -1}), 0);
    scene.DestroyAll();
    EXPECT_GT(DropOnto({.layer = "Rope", .group = -1}, {.layer = "Rope", .group = -2}), 0);
}

TEST_F(LayerTest, AnUnknownLayerIsReportedOnceAndActsAsDefault) {
    log::Capture capture;
    // Scenery's list is empty, so the ball can land just because Sky is treated as Default.
    EXPECT_GT(DropOnto({.layer = "Sky"}, {.layer = "Scenery"}), 0);
    EXPECT_TRUE(capture.Has(log::Level::Warn, "CircleCollider on \"ball\" is on layer \"Sky\", which "
                                              "physics/layers.json does not name; it is on Default"));
    // Sixty steps have run by now, so a single line also shows that the warning is not repeated
    // frame by frame.
    EXPECT_EQ(capture.Lines().size(), 1u);
}

}  // namespace
}  // namespace kl::testing_physics
