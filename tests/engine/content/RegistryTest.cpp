/*
 * Checks that a registry keeps a component type's described fields under the name it was added
 * with, and that one field entry can carry JSON into a component. Described lists its fields in a
 * static Describe, Plain has none, and Sub and Extended derive from Described to show what a
 * subclass gets. Setting a field takes two steps: read turns the JSON into a std::any, and apply
 * writes that into a component, with a Targets lookup at hand for references.
 */
#include "engine/content/Registry.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>

namespace kl {
namespace {

enum class Mode { Slow, Fast };

class Plain : public Component {};

class Described : public Component {
public:
    static void Describe(content::Fields<Described>& f) {
        f.Field("speed", &Described::speed);
        f.Field("label", &Described::label);
        f.Enum("mode", &Described::mode, {{"Slow", Mode::Slow}, {"Fast", Mode::Fast}});
        f.Ref("target", &Described::target);
        f.Ref("other", &Described::other);
        f.Array("steps", &Described::steps);
        f.Array("corners", &Described::corners);
        f.Array("targets", &Described::targets);
    }
    float speed = 2;
    std::string label = "none";
    Mode mode = Mode::Slow;
    Node* target = nullptr;
    Plain* other = nullptr;
    std::vector<int> steps;
    std::array<Vec2, 2> corners{};
    std::vector<Node*> targets;
};

TEST(RegistryTest, AddsTypesWithAndWithoutFieldDescriptions) {
    content::Registry registry;
    registry.Add<Plain>("Plain");
    registry.Add<Described>("Described");
    ASSERT_NE(registry.Find("Plain"), nullptr);
    EXPECT_TRUE(registry.Find("Plain")->FieldList().empty());
    const content::ComponentType* type = registry.Find("Described");
    ASSERT_NE(type, nullptr);
    // Eight is the number of calls in Described::Describe, so a field added there changes this
    // count and the two in the subclass test.
    EXPECT_EQ(type->FieldList().size(), 8u);
    EXPECT_NE(type->FindField("corners"), nullptr);
    EXPECT_EQ(registry.Find("Missing"), nullptr);
}

TEST(RegistryTest, ReadsAndAppliesAFieldThroughItsEntry) {
    content::Registry registry;
    registry.Add<Described>("Described");
    const content::FieldEntry* steps = registry.Find("Described")->FindField("steps");
    nlohmann::json json = nlohmann::json::parse("[3, 2, 1]");
    content::Where where{"test.json", "n", "Described", "steps", ""};
    std::any prepared;
    // An assertion, because apply below needs the value that a successful read leaves in prepared.
    ASSERT_TRUE(steps->read(content::Value(json, where, nullptr), prepared));
    Described component;
    // The steps are plain numbers, so a lookup that finds nothing is enough here.
    struct NoTargets : content::Targets {
        Node* NodeFor(const std::string&) const override { return nullptr; }
        Component* ComponentFor(const std::string&, const content::Accepts&) const override { return nullptr; }
    } targets;
    steps->apply(component, prepared, targets);
    EXPECT_EQ(component.steps, (std::vector<int>{3, 2, 1}));
}

class Sub : public Described {};

class Extended : public Described {
public:
    static void Describe(content::Fields<Extended>& f) {
        // Extended::Describe hides the inherited one, so the base's eight fields have to be asked
        // for; with extra that makes nine.
        f.Base<Described>();
        f.Field("extra", &Extended::extra);
    }
    bool extra = false;
};

TEST(RegistryTest, ASubclassHasItsBasesFieldsAndMayAddItsOwn) {
    content::Registry registry;
    registry.Add<Sub>("Sub");
    registry.Add<Extended>("Extended");
    EXPECT_EQ(registry.Find("Sub")->FieldList().size(), 8u);
    EXPECT_EQ(registry.Find("Extended")->FieldList().size(), 9u);
    EXPECT_NE(registry.Find("Extended")->FindField("speed"), nullptr);
    EXPECT_NE(registry.Find("Extended")->FindField("extra"), nullptr);
}

}  // namespace
}  // namespace kl
