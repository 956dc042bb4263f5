/*
 * Covers how LocalAnalytics writes events as JSON lines, holds them back without consent, answers
 * the consent check and rotates its file. The fixture first brings a LocalServicesCore through
 * start and sign-in, because each event carries that core's player id. Events reach the file
 * during RecordEvent itself, while the consent answer waits for a Pump.
 */
#include "sdk/services/LocalAnalytics.h"

#include "sdk/services/LocalServicesCore.h"
#include "tests/sdk/services/ServicesTestFiles.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>

namespace kl {
namespace {

namespace fs = std::filesystem;

class LocalAnalyticsTest : public testing::Test {
protected:
    // The core was built from settings before this body runs, so its latency is set on it directly
    // as well. Start and sign-in each complete at a Pump, and a sign-in before the start has
    // completed fails, hence two rounds in this order.
    LocalAnalyticsTest() {
        settings.latencySeconds = 0.0;
        core.SetLatency(0.0);
        core.Initialize([](const auto&) {});
        core.Pump(0.0);
        core.SignInAnonymously([](const auto&) {});
        core.Pump(0.0);
    }

    // Call this after the test has changed settings. The clock is fixed: 1798678923 seconds after
    // the epoch is 2026-12-31T01:02:03Z, the time expected in the written line.
    LocalAnalytics Make() {
        return LocalAnalytics(core, settings, eventFile, [] {
            return std::chrono::system_clock::time_point(std::chrono::seconds(1798678923));
        });
    }

    std::vector<nlohmann::json> Lines(const fs::path& file) {
        std::vector<nlohmann::json> lines;
        std::istringstream text(services_test::Read(file));
        // json::parse throws on a line that is not complete JSON, so a damaged or half-written
        // event fails the test here.
        for (std::string line; std::getline(text, line);) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }

    // Members are initialised in the order of their declaration, and core takes settings, so
    // settings has to stay above it.
    LocalServicesSettings settings;
    LocalServicesCore core{settings, services_test::FreshPath("-player")};
    fs::path eventFile = services_test::FreshPath("-events.jsonl");
};

TEST_F(LocalAnalyticsTest, WithConsentEachEventIsOneLineWithNameParametersTimeAndPlayer) {
    settings.consent = ConsentState::Granted;
    ASSERT_TRUE(core.IsSignedIn());
    auto analytics = Make();
    analytics.RecordEvent("completeStage", {{"stage", 3}, {"completionTime", 12.5f}, {"starCount", 2}});
    // Written at once, before any pump: a crash afterwards keeps it.
    std::string text = services_test::Read(eventFile);
    // Comparing the raw text also fixes the order of the keys and parameters and the closing
    // newline. 12.5f is exact in binary, so it prints without extra digits.
    EXPECT_EQ(text, std::string(R"({"name":"completeStage","parameters":{"stage":3,"completionTime":12.5,)") +
                        R"("starCount":2},"time":"2026-12-31T01:02:03Z","player":")" + core.PlayerId() + "\"}\n");
    analytics.RecordEvent("enterStage", {{"stage", 4}});
    auto lines = Lines(eventFile);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1]["parameters"]["stage"], 4);
}

TEST_F(LocalAnalyticsTest, WithoutConsentNothingIsWritten) {
    for (ConsentState consent : {ConsentState::Denied, ConsentState::NotAsked}) {
        settings.consent = consent;
        auto analytics = Make();
        analytics.RecordEvent("enterStage", {{"stage", 1}});
        // Not even an empty file may be created while consent is denied or has not been asked for.
        EXPECT_FALSE(fs::exists(eventFile));
    }
}

TEST_F(LocalAnalyticsTest, TheConsentCheckAnswersOnALaterPump) {
    struct Case {
        ConsentState consent;
        bool fails;
        std::vector<std::string> required;
    };
    // Consent not yet asked lists "analytics" as required, and either answer leaves the list
    // empty. The last case shows that a failed check gives an error even though consent is
    // granted.
    for (const Case& c : {Case{ConsentState::NotAsked, false, {"analytics"}},
                          Case{ConsentState::Granted, false, {}}, Case{ConsentState::Denied, false, {}},
                          Case{ConsentState::Granted, true, {}}}) {
        settings.consent = c.consent;
        settings.failConsentCheck = c.fails;
        auto analytics = Make();
        int calls = 0;
        std::optional<ServiceError> error;
        ConsentAnswer answer;
        analytics.CheckForRequiredConsents([&](const auto& e, const ConsentAnswer& a) {
            ++calls;
            error = e;
            answer = a;
        });
        // Even with a latency of zero the answer does not come from inside the call.
        EXPECT_EQ(calls, 0);
        analytics.Pump(0.0);
        ASSERT_EQ(calls, 1);
        EXPECT_EQ(error.has_value(), c.fails);
        if (c.fails) {
            EXPECT_EQ(error->kind, ServiceErrorKind::ConsentCheck);
        } else {
            EXPECT_EQ(answer.state, c.consent);
            EXPECT_EQ(answer.required, c.required);
        }
    }
}

TEST_F(LocalAnalyticsTest, TheFileIsRotatedBeforeItWouldPassItsLimit) {
    settings.consent = ConsentState::Granted;
    std::string line = AnalyticsEventFile::Line(
        AnalyticsEvent{"enterStage", {{"stage", 1}}, std::chrono::system_clock::time_point(std::chrono::seconds(1798678923)), core.PlayerId()});
    // Room for exactly two lines. Events 1 and 2 fill the file, event 3 rotates it, events 3 and 4
    // fill it again, and event 5 rotates once more. That leaves one line in the file and two in
    // the rotated one, whose earlier content has been replaced.
    settings.analyticsFileMaxBytes = line.size() * 2;
    auto analytics = Make();
    // The rotated file has a path of its own, so one left by an earlier run is removed here.
    fs::remove(analytics.Events().RotatedFile());
    for (int i = 0; i < 5; ++i) analytics.RecordEvent("enterStage", {{"stage", 1}});
    EXPECT_EQ(Lines(eventFile).size(), 1u);
    EXPECT_EQ(Lines(analytics.Events().RotatedFile()).size(), 2u);
    EXPECT_LE(fs::file_size(eventFile), settings.analyticsFileMaxBytes);
}

}  // namespace
}  // namespace kl
