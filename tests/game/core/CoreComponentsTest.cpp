/*
 * Checks what the core registration functions add: the component types with their field names, and
 * the asset type that lets the main configuration load from the content directory.
 */
#include "game/core/CoreComponents.h"

#include "engine/runtime/Runtime.h"
#include "game/core/MainConfig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kl {
namespace {

TEST(CoreComponentsTest, EveryCoreTypeIsRegisteredWithItsFields) {
    struct Case {
        const char* type;
        std::vector<std::string> fields;
    };
    content::Registry registry;
    RegisterCoreComponents(registry);
    for (const Case& c : {Case{"AudioManager", {"bgmAudioSource", "seAudioSource", "mainAudioMixer", "bgmFadeDuration"}},
                          Case{"CameraManager", {"Camera", "UICamera"}},
                          Case{"ConfigManager", {"mainConfig"}},
                          Case{"CustomTestController", {}}}) {
        const content::ComponentType* type = registry.Find(c.type);
        ASSERT_NE(type, nullptr) << c.type;
        // The equal count together with the lookups below means that the type has exactly the
        // listed fields, with no extra one. A new field therefore has to be added to this table
        // too.
        EXPECT_EQ(type->FieldList().size(), c.fields.size()) << c.type;
        for (const auto& field : c.fields) EXPECT_NE(type->FindField(field), nullptr) << c.type << "." << field;
    }
}

TEST(CoreComponentsTest, TheContentMainConfigLoadsAsAnAsset) {
    Runtime runtime;
    // Comes before Load, which needs to know how to read a MainConfig.
    RegisterCoreAssets(runtime.GetAssets());
    auto config = runtime.GetAssets().Load<MainConfig>("config/MainConfig.json");
    // The flags below equal the defaults of a new MainConfig, so this check is what shows that the
    // file was found and accepted.
    ASSERT_NE(config, nullptr);
    EXPECT_TRUE(config->EnableBootLogo);
    EXPECT_TRUE(config->EnableCommentButton);
    EXPECT_FALSE(config->DemoVersion);
}

}  // namespace
}  // namespace kl
