/*
 * Writes a small settings file into a scratch directory, reads it back with ReadBackendSettings
 * and compares the fields. One test covers good values; the other runs a table of bad texts and
 * expects default fields plus a logged error that names the file.
 */
#include "game/boot/BackendSettings.h"
#include "engine/log/Log.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace kl {
namespace {

class BackendSettingsTest : public testing::Test {
protected:
    void Write(const std::string& text) {
        std::filesystem::create_directories(root / "settings");
        // The temporary stream is destroyed at the end of this statement, which closes the file
        // before it is read; opening it also truncates what the previous case wrote.
        std::ofstream(root / "settings/backend.json") << text;
    }
    std::filesystem::path root = kl::test_data::DataFile("backend-settings");
    void TearDown() override { std::filesystem::remove_all(root); }
};

TEST_F(BackendSettingsTest, ReadsTheCountryAndTheLatency) {
    Write(R"({ "country": "FR", "latencySeconds": 0.2 })");
    auto settings = ReadBackendSettings(root);
    EXPECT_EQ(settings.country, "FR");
    EXPECT_DOUBLE_EQ(settings.latencySeconds, 0.2);
}

TEST_F(BackendSettingsTest, BadValuesAreLoggedWithTheFileAndKeepTheDefaults) {
    struct Case {
        const char* text;
        const char* logged;
    };
    for (Case c : {Case{R"({ "country": "France" })", "settings/backend.json: \"country\" expects"},
                   Case{R"({ "country": "fr" })", "settings/backend.json: \"country\" expects"},
                   Case{R"({ "latencySeconds": -1 })", "settings/backend.json: \"latencySeconds\" expects"},
                   Case{R"({ "country": )", "settings/backend.json: not valid JSON"}}) {
        // A new capture for each case keeps an error logged for an earlier text from satisfying
        // this one.
        log::Capture capture;
        Write(c.text);
        auto settings = ReadBackendSettings(root);
        EXPECT_EQ(settings.country, "") << c.text;
        EXPECT_DOUBLE_EQ(settings.latencySeconds, 0.05) << c.text;
        EXPECT_TRUE(capture.HasContaining(log::Level::Error, c.logged)) << c.text;
    }
}

}  // namespace
}  // namespace kl
