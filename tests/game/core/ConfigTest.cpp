/*
 * Checks the main configuration from its defaults, through loading it from JSON, to the manager
 * that hands it out. Loading gives a null pointer and a logged error for a bad file, while a key
 * that is left out keeps its default. The manager becomes the shared instance only once its node
 * is active.
 */
#include "game/core/ConfigManager.h"

#include "engine/log/Log.h"
#include "engine/runtime/Runtime.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>


namespace kl {
namespace {

TEST(MainConfigTest, ANewAssetShowsTheLogoAndTheCommentButtonAndIsNoDemo) {
    MainConfig config;
    EXPECT_TRUE(config.EnableBootLogo);
    EXPECT_TRUE(config.EnableCommentButton);
    EXPECT_FALSE(config.DemoVersion);
}

std::filesystem::path Write(const std::string& text) { return kl::test_data::WriteDataFile("MainConfig.json", text); }

TEST(MainConfigFileTest, ReadsTheFlagsAndKeepsDefaultsForKeysLeftOut) {
    auto config = MainConfig::Load(Write(R"({"EnableBootLogo": false, "DemoVersion": true})"));
    ASSERT_NE(config, nullptr);
    EXPECT_FALSE(config->EnableBootLogo);
    EXPECT_TRUE(config->EnableCommentButton);
    EXPECT_TRUE(config->DemoVersion);
}

TEST(MainConfigFileTest, ABadFileIsLoggedWithWhatIsWrong) {
    struct Case {
        const char* text;
        const char* problem;
    };
    // One case each for text that does not parse, a root of the wrong kind and a value of the
    // wrong type. The first text is 16 characters long, so the error is at column 17, just past
    // its end.
    for (const Case& c : {Case{"{\"DemoVersion\": ", "not valid JSON: line 1, column 17: syntax error"}, Case{"[true]", "not a JSON object"},
                          Case{R"({"DemoVersion": 1})", "\"DemoVersion\" must be true or false, not 1"}}) {
        auto file = Write(c.text);
        // Has to exist before Load runs to catch its message; a new one per case keeps an earlier
        // error from matching.
        log::Capture capture;
        EXPECT_EQ(MainConfig::Load(file), nullptr) << c.text;
        EXPECT_TRUE(capture.HasContaining(log::Level::Error, "Main config " + file.string() + ": " + c.problem)) << c.text;
    }
}

TEST(ConfigManagerTest, RegistersItselfWhenCreatedAndOffersTheAsset) {
    auto config = std::make_shared<MainConfig>();
    config->DemoVersion = true;
    Runtime runtime;
    Node& node = runtime.GetScene().CreateNode("config");
    // On an inactive node the creation step waits, so adding the component does not register it
    // yet.
    node.SetActive(false);
    ConfigManager& manager = node.Add<ConfigManager>(config);
    EXPECT_NE(ConfigManager::Instance(), &manager);
    node.SetActive(true);
    ASSERT_EQ(ConfigManager::Instance(), &manager);
    EXPECT_TRUE(ConfigManager::Instance()->MainConfig().DemoVersion);
    // The same address, so the manager shares the asset and does not copy it.
    EXPECT_EQ(&manager.MainConfig(), config.get());
}

}  // namespace
}  // namespace kl
