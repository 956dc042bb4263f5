/*
 * Reads settings/services.json below a root folder through ReadLocalServicesSettings and checks
 * the result and the log. A missing file is normal and gives the defaults in silence. A bad value,
 * or a file that is not a JSON object, also leaves defaults but logs an error that names the file
 * and the cause.
 */
#include "sdk/services/LocalServicesSettings.h"

#include "engine/log/Log.h"
#include "tests/sdk/services/ServicesTestFiles.h"

#include <gtest/gtest.h>

namespace kl {
namespace {

namespace fs = std::filesystem;

class LocalServicesSettingsTest : public testing::Test {
protected:
    // Only the folder is made here, so a test that does not call Write runs with the file missing.
    // root is already initialised at this point although it is declared further down.
    LocalServicesSettingsTest() { fs::create_directories(root / "settings"); }
    void Write(const std::string& text) { services_test::Write(root / "settings/services.json", text); }
    fs::path root = services_test::FreshPath("");
};

TEST_F(LocalServicesSettingsTest, AMissingFileLeavesTheDefaultsQuietly) {
    log::Capture capture;
    auto settings = ReadLocalServicesSettings(root);
    EXPECT_EQ(settings.consent, ConsentState::NotAsked);
    EXPECT_DOUBLE_EQ(settings.adFailureRate, 0.0);
    EXPECT_TRUE(capture.Lines().empty());
}

TEST_F(LocalServicesSettingsTest, ReadsEveryKey) {
    // Consent, failure rate, offline and adapter differ here from the defaults seen in the other
    // tests, so a key that was skipped would show. The countdown is written as the integer 5 and
    // must still be accepted as a double.
    Write(R"({"latencySeconds": 0.2, "offline": true, "failCoreStart": true, "failSignIn": true,
              "failConsentCheck": true, "consent": "granted", "analyticsFileMaxBytes": 4096,
              "adLoadLatencySeconds": 1.5, "adFailureRate": 0.25, "interstitialCountdownSeconds": 5,
              "advertisingAdapter": "web"})");
    auto s = ReadLocalServicesSettings(root);
    EXPECT_DOUBLE_EQ(s.latencySeconds, 0.2);
    EXPECT_TRUE(s.offline && s.failCoreStart && s.failSignIn && s.failConsentCheck);
    EXPECT_EQ(s.consent, ConsentState::Granted);
    EXPECT_EQ(s.analyticsFileMaxBytes, 4096u);
    EXPECT_DOUBLE_EQ(s.adLoadLatencySeconds, 1.5);
    EXPECT_DOUBLE_EQ(s.adFailureRate, 0.25);
    EXPECT_DOUBLE_EQ(s.interstitialCountdownSeconds, 5.0);
    EXPECT_EQ(s.advertisingAdapter, AdvertisingAdapter::Web);
}

TEST_F(LocalServicesSettingsTest, BadValuesAreLoggedWithTheFileAndKeepTheirDefaults) {
    struct Case {
        const char* json;
        const char* key;
    };
    // The second text must appear in the log: the quoted key for a bad value, or the message for a
    // file that fails as a whole. A rate of 2 has the right type but is out of range, and -1 must
    // be refused rather than wrap round to a huge unsigned size.
    for (const Case& c : {Case{R"({"consent": "yes"})", "\"consent\""},
                          Case{R"({"adFailureRate": 2})", "\"adFailureRate\""},
                          Case{R"({"offline": "no"})", "\"offline\""},
                          Case{R"({"advertisingAdapter": "tv"})", "\"advertisingAdapter\""},
                          Case{R"({"analyticsFileMaxBytes": -1})", "\"analyticsFileMaxBytes\""},
                          Case{"[]", "expects an object"}, Case{"{", "not valid JSON"}}) {
        SCOPED_TRACE(c.json);
        Write(c.json);
        // Made anew in each round, so an error logged for one case cannot satisfy the checks of
        // the next.
        log::Capture capture;
        auto s = ReadLocalServicesSettings(root);
        // These four defaults are checked in every round, so a bad value may not disturb its
        // neighbours either.
        EXPECT_EQ(s.consent, ConsentState::NotAsked);
        EXPECT_DOUBLE_EQ(s.adFailureRate, 0.0);
        EXPECT_FALSE(s.offline);
        EXPECT_EQ(s.advertisingAdapter, AdvertisingAdapter::Mobile);
        EXPECT_TRUE(capture.HasContaining(log::Level::Error, "settings/services.json: "));
        EXPECT_TRUE(capture.HasContaining(log::Level::Error, c.key));
    }
}

}  // namespace
}  // namespace kl
