/*
 * Checks where LocalRemoteConfig takes its values from and which origin it reports. The override
 * file beats the operator file, a good read is kept as the cached copy, and that copy serves when
 * the file is unusable or the service is offline. With neither, callers get their own fallbacks. A
 * fetch is requested with FetchConfigs and completes at a later Pump, which calls the
 * FetchCompleted handlers.
 */
#include "sdk/services/LocalRemoteConfig.h"

#include "engine/log/Log.h"
#include "tests/sdk/services/ServicesTestFiles.h"

#include <gtest/gtest.h>

#include <vector>

namespace kl {
namespace {

namespace fs = std::filesystem;
using services_test::Read;
using services_test::Write;

class LocalRemoteConfigTest : public testing::Test {
protected:
    // The members are ready when this body runs, so folder already holds its path. The three files
    // inside it are not created, which leaves each test to write just the ones it needs.
    LocalRemoteConfigTest() {
        fs::create_directories(folder);
        settings.latencySeconds = 0.0;
    }

    LocalRemoteConfig Make() { return LocalRemoteConfig(files, settings); }

    // Fetches and pumps once; returns the origins the handler heard.
    std::vector<ConfigOrigin> Fetch(LocalRemoteConfig& config) {
        std::vector<ConfigOrigin> heard;
        // The handler refers to the local vector and is not removed afterwards, so a config should
        // go through this helper once and not fetch again.
        config.FetchCompleted().Add([&](const ConfigResponse& r) { heard.push_back(r.origin); });
        config.FetchConfigs(UserAttributes{}, AppAttributes{});
        // Nothing may be heard before the Pump, even with a latency of zero.
        EXPECT_TRUE(heard.empty());
        config.Pump(0.0);
        return heard;
    }

    // files is built from folder, so folder has to be declared first.
    fs::path folder = services_test::FreshPath("");
    RemoteConfigFiles files{folder / "remote-config.json", folder / "override.json",
                            folder / "cache.json"};
    LocalServicesSettings settings;
};

TEST_F(LocalRemoteConfigTest, TheOperatorFileGivesFreshValuesAndIsKeptAsTheCachedCopy) {
    Write(files.operatorFile, R"({"SendEventLimit": 12, "NewsInConfig": "hello"})");
    auto config = Make();
    EXPECT_EQ(Fetch(config), std::vector{ConfigOrigin::Remote});
    EXPECT_EQ(config.AppSettings().GetInt("SendEventLimit", 0), 12);
    EXPECT_EQ(config.AppSettings().GetString("NewsInConfig", ""), "hello");
    // Both sides are parsed before the comparison, so the cached copy may differ in spacing and
    // key order.
    EXPECT_EQ(nlohmann::json::parse(Read(files.cacheFile)), nlohmann::json::parse(Read(files.operatorFile)));
}

TEST_F(LocalRemoteConfigTest, TheDataDirectoryFileOverridesTheOperatorFile) {
    Write(files.operatorFile, R"({"NewsInConfig": "operator"})");
    Write(files.overrideFile, R"({"NewsInConfig": "override"})");
    auto config = Make();
    EXPECT_EQ(Fetch(config), std::vector{ConfigOrigin::Remote});
    EXPECT_EQ(config.AppSettings().GetString("NewsInConfig", ""), "override");
}

TEST_F(LocalRemoteConfigTest, AnUnreadableFileServesTheCachedCopy) {
    Write(files.operatorFile, R"({"NewsInConfig": "first launch"})");
    {
        auto config = Make();
        // This first fetch writes the cached copy. The config then goes out of scope, so the
        // second one can have "first launch" only from the file.
        Fetch(config);
    }
    Write(files.operatorFile, "{ not json");
    log::Capture capture;
    auto config = Make();
    EXPECT_EQ(Fetch(config), std::vector{ConfigOrigin::Cached});
    EXPECT_EQ(config.AppSettings().GetString("NewsInConfig", ""), "first launch");
    EXPECT_TRUE(capture.HasContaining(log::Level::Error, files.operatorFile.string() + ": not valid JSON"));
}

TEST_F(LocalRemoteConfigTest, OfflineServesTheCachedCopyWithoutReadingTheFile) {
    Write(files.cacheFile, R"({"NewsInConfig": "kept"})");
    // The two files differ on purpose: "fresh" would show up below if the operator file were read
    // while offline.
    Write(files.operatorFile, R"({"NewsInConfig": "fresh"})");
    settings.offline = true;
    auto config = Make();
    EXPECT_EQ(Fetch(config), std::vector{ConfigOrigin::Cached});
    EXPECT_EQ(config.AppSettings().GetString("NewsInConfig", ""), "kept");
}

TEST_F(LocalRemoteConfigTest, NoFileAndNoCopyGiveDefaultValues) {
    log::Capture capture;
    auto config = Make();
    EXPECT_EQ(Fetch(config), std::vector{ConfigOrigin::Default});
    EXPECT_FALSE(config.AppSettings().Has("NewsInConfig"));
    // The caller's own fallback comes back for a key that has no value.
    EXPECT_EQ(config.AppSettings().GetInt("SendEventLimit", 7), 7);
    EXPECT_TRUE(capture.HasContaining(log::Level::Error, files.operatorFile.string() + ": the file is missing"));
}

TEST_F(LocalRemoteConfigTest, ABadCachedCopyIsMovedAsideAndDefaultValuesServed) {
    // This is valid JSON but an array, so it passes the parser and is rejected for its type. There
    // is no operator file either, which leaves only the default values.
    Write(files.cacheFile, "[1, 2]");
    log::Capture capture;
    auto config = Make();
    EXPECT_EQ(Fetch(config), std::vector{ConfigOrigin::Default});
    EXPECT_FALSE(fs::exists(files.cacheFile));
    EXPECT_EQ(services_test::CountStartingWith(folder, "cache.json.broken-"), 1);
    EXPECT_TRUE(capture.HasContaining(log::Level::Error, files.cacheFile.string() + ": not a JSON object"));
}

TEST_F(LocalRemoteConfigTest, AFileThatIsNotAnObjectIsNamedInTheLog) {
    Write(files.operatorFile, R"(["SendEventLimit", 3])");
    log::Capture capture;
    auto config = Make();
    // No cached copy exists in this test, so the rejected file leads straight to the defaults.
    EXPECT_EQ(Fetch(config), std::vector{ConfigOrigin::Default});
    EXPECT_TRUE(capture.HasContaining(log::Level::Error, files.operatorFile.string() + ": not a JSON object"));
}

TEST_F(LocalRemoteConfigTest, TheFetchCompletesAfterTheLatency) {
    Write(files.operatorFile, "{}");
    settings.latencySeconds = 0.25;
    auto config = Make();
    int heard = 0;
    config.FetchCompleted().Add([&](const ConfigResponse&) { ++heard; });
    config.FetchConfigs(UserAttributes{}, AppAttributes{});
    // Pump takes the current time, not a step. The first Pump after the request starts the wait at
    // 1.0, so the fetch is due at 1.0 + 0.25 = 1.25, and 1.2 is still too early.
    config.Pump(1.0);
    config.Pump(1.2);
    EXPECT_EQ(heard, 0);
    config.Pump(1.25);
    EXPECT_EQ(heard, 1);
}

}  // namespace
}  // namespace kl
