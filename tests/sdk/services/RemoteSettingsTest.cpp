/*
 * Checks typed lookups in RemoteSettings, which wraps a JSON object and the file name used in its
 * messages. An absent key gives the fallback quietly, while a value of the wrong type gives it
 * with one error line.
 */
#include "sdk/services/RemoteSettings.h"

#include "engine/log/Log.h"

#include <gtest/gtest.h>

namespace kl {
namespace {

TEST(RemoteSettingsTest, AbsentKeysGiveTheFallbackQuietly) {
    log::Capture capture;
    RemoteSettings settings(nlohmann::json::object(), "file.json");
    EXPECT_EQ(settings.GetInt("SendEventLimit", 0), 0);
    EXPECT_EQ(settings.GetString("DemoNews", "fallback"), "fallback");
    // The Find form returns an empty optional, which tells an absent key from a stored 0.
    EXPECT_FALSE(settings.FindInt("SendEventLimit"));
    EXPECT_TRUE(capture.Lines().empty());
}

TEST(RemoteSettingsTest, ValuesOfTheWrongTypeAreLoggedWithTheFileAndReadAsAbsent) {
    struct Case {
        const char* json;
        bool asInt;
    };
    // 3000000000 is a whole number but larger than 2147483647, the maximum of a 32-bit int, so it
    // is refused and not truncated.
    for (const Case& c : {Case{R"({"k": "12"})", true}, Case{R"({"k": 1.5})", true},
                          Case{R"({"k": 3000000000})", true}, Case{R"({"k": 4})", false},
                          Case{R"({"k": null})", false}}) {
        SCOPED_TRACE(c.json);
        log::Capture capture;
        RemoteSettings settings(nlohmann::json::parse(c.json), "remote-config.json");
        // Has looks only for the key, so it is true even for null and for values that the getters
        // reject.
        EXPECT_TRUE(settings.Has("k"));
        if (c.asInt) {
            EXPECT_EQ(settings.GetInt("k", -1), -1);
        } else {
            EXPECT_EQ(settings.GetString("k", "x"), "x");
        }
        ASSERT_EQ(capture.Lines().size(), 1u);
        EXPECT_TRUE(capture.HasContaining(log::Level::Error, "remote-config.json: \"k\" expects"));
    }
}

TEST(RemoteSettingsTest, ReadsIntegersAndTexts) {
    RemoteSettings settings(nlohmann::json::parse(R"({"n": -3, "t": "news"})"), "f");
    EXPECT_EQ(settings.FindInt("n"), -3);
    EXPECT_EQ(settings.FindString("t"), "news");
}

}  // namespace
}  // namespace kl
