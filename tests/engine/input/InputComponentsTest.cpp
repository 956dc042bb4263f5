/*
 * Checks that a Joystick can take its settings from JSON, by way of the field list that
 * RegisterInputComponents puts in a registry.
 */
#include "engine/content/ApplyFields.h"
#include "engine/input/InputComponents.h"
#include "engine/input/Joystick.h"
#include "engine/runtime/Runtime.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace kl {
namespace {

TEST(InputComponents, AJoystickTakesItsFieldsFromContent) {
    content::Registry registry;
    RegisterInputComponents(registry);
    Runtime runtime;
    auto& stick = runtime.GetScene().CreateNode("joystick").Add<Joystick>();
    // The fields go straight onto a live component, with no loader or template between. ASSERT
    // stops here on failure, as the getters below would then say nothing about the JSON.
    ASSERT_TRUE(content::ApplyFields(registry.Find("Joystick")->FieldList(), stick, nlohmann::json::parse(R"({
        "radius": 120, "deadZone": 0.2, "knobRadius": 0.5, "baseColor": [1, 1, 1, 0.3],
        "knobColor": [1, 0.5, 0, 1], "layer": "World", "sortOrder": 4})")));
    EXPECT_EQ(stick.Radius(), 120);
    EXPECT_FLOAT_EQ(stick.DeadZone(), 0.2f);
    EXPECT_EQ(stick.DrawLayer(), Layer::World);
    EXPECT_EQ(stick.SortOrder(), 4);
}

}  // namespace
}  // namespace kl
