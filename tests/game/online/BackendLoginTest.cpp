/*
 * Drives a BackendLogin against a client that records its calls, with the test playing the
 * backend. Creating the login settles the player name, the first stepped frame sends the sign-in,
 * and the test then runs the succeed or fail handler kept with that call. Handlers act at once, so
 * the results can be read on the next line from the store, the raised events, the captured log and
 * the lists of further calls. Order matters: a sign-in exists only after a frame, a profile
 * request only after the sign-in is answered, and the capture is cleared right before an answer so
 * that line counts cover that answer alone.
 */
#include "tests/game/online/BackendLoginFixture.h"

#include <cmath>
#include <ostream>
#include <vector>

namespace kl {
namespace {

using BackendLoginTest = BackendLoginFixture;

// No frame is stepped here, so all of this has to hold from creation on. The player id is an
// optional that stays empty until the backend answers, while an unknown location is an empty
// string.
TEST_F(BackendLoginTest, CreationRegistersTheInstance) {
    BackendLogin& login = Create();
    EXPECT_EQ(BackendLogin::Instance(), &login);
    EXPECT_FALSE(login.PlayerId().has_value());
    EXPECT_EQ(login.Location(), "");
    EXPECT_EQ(login.MaxLeaderboardPlayerCount(), 30);
}

struct DrawCase {
    int drawn;
    const char* name;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// DrawCase. It makes a failing case show its name instead of the raw bytes of the struct.
void PrintTo(const DrawCase& c, std::ostream* out) { *out << c.name; }

class NameSettlingTest : public BackendLoginFixture,
                         public testing::WithParamInterface<DrawCase> {};

TEST_P(NameSettlingTest, AMissingNameIsDrawnFromTheRangeAndStored) {
    // Set before Create because the draw happens during creation: the count below is already 1
    // without a stepped frame.
    random.next = GetParam().drawn;
    BackendLogin& login = Create();
    EXPECT_EQ(random.draws, 1);
    EXPECT_EQ(random.askedMin, 1000);
    // The upper bound is exclusive, as the SystemRandomSource test shows, so 9998 is the largest
    // number a name can get.
    EXPECT_EQ(random.askedMax, 9999);
    EXPECT_EQ(login.PlayerDisplayName(), GetParam().name);
    // The fallback "unset" differs from the expected names, so a key that was not written cannot
    // pass for a stored name.
    EXPECT_EQ(store.GetString("PlayerName", "unset"), GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Bounds, NameSettlingTest,
                         testing::Values(DrawCase{1000, "Player1000"}, DrawCase{4711, "Player4711"},
                                         DrawCase{9998, "Player9998"}));

// Whether a name is drawn depends on the key being present, not on its text: a stored empty string
// counts as a name. The draw count after the loop covers both passes.
TEST_F(BackendLoginTest, AStoredNameIsKeptEvenWhenEmpty) {
    for (const char* stored : {"Alice", ""}) {
        store.SetString("PlayerName", stored);
        BackendLogin& login = Create();
        EXPECT_EQ(login.PlayerDisplayName(), stored);
        EXPECT_EQ(store.GetString("PlayerName", "unset"), stored);
    }
    EXPECT_EQ(random.draws, 0);
}

TEST_F(BackendLoginTest, SystemRandomSourceStaysInItsRange) {
    SystemRandomSource source;
    for (int i = 0; i < 1000; ++i) {
        // The thousand draws sample the wide range. The narrow Range(5, 6) after the loop leaves 5
        // as its one possible value and so pins down the exclusive upper bound.
        int n = source.Range(1000, 9999);
        ASSERT_GE(n, 1000);
        ASSERT_LT(n, 9999);
    }
    EXPECT_EQ(source.Range(5, 6), 5);
}

TEST_F(BackendLoginTest, SignsInOnTheFirstFrameWithTheDeviceIdentifier) {
    Create();
    // Creation itself sends nothing; the request belongs to the first frame.
    EXPECT_TRUE(client.signIns.empty());
    runtime.StepFrame();
    ASSERT_EQ(client.signIns.size(), 1u);
    EXPECT_EQ(client.signIns[0].request.customId, device.identifier);
    EXPECT_TRUE(client.signIns[0].request.createPlayer);
    EXPECT_EQ(client.CallCount(), 1u);
    // The sign-in is left unanswered, so these frames show that a pending request is not sent a
    // second time.
    runtime.StepFrames(5);
    EXPECT_EQ(client.signIns.size(), 1u);  // no retry
}

// One answer sets off three things without another frame: the name event, the push of the name and
// the profile request.
TEST_F(BackendLoginTest, SignInSuccessPushesTheNameOnceAndAsksForTheProfile) {
    store.SetString("PlayerName", "Alice");
    BackendLogin& login = Create();
    std::vector<std::string> raised;
    login.OnPlayerDisplayNameUpdated.Add([&](const std::string& name) { raised.push_back(name); });
    runtime.StepFrame();
    capture.Clear();
    // If no sign-in was recorded, at(0) throws and GoogleTest reports a failure, where an index
    // would be undefined behaviour.
    client.signIns.at(0).succeed(SignInResult{"player-1", true});

    EXPECT_EQ(login.PlayerId(), std::optional<std::string>("player-1"));
    EXPECT_EQ(raised, std::vector<std::string>{"Alice"});
    ASSERT_EQ(client.names.size(), 1u);
    EXPECT_EQ(client.names[0].request.displayName, "Alice");
    ASSERT_EQ(client.profiles.size(), 1u);
    EXPECT_EQ(client.profiles[0].request.playerId, "player-1");
    // The profile is asked for its locations alone; the name travels the other way, from here to
    // the backend.
    EXPECT_FALSE(client.profiles[0].request.fields.displayName);
    EXPECT_TRUE(client.profiles[0].request.fields.locations);
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_TRUE(capture.Has(log::Level::Info, "Update displayName : Alice"));
}

// An empty name is neither skipped nor replaced on its way out: the request still goes, and the
// log line ends right after the colon and space.
TEST_F(BackendLoginTest, AStoredEmptyNameIsPushedUnchanged) {
    store.SetString("PlayerName", "");
    Create();
    runtime.StepFrame();
    client.signIns.at(0).succeed(SignInResult{"player-1", false});
    ASSERT_EQ(client.names.size(), 1u);
    EXPECT_EQ(client.names[0].request.displayName, "");
    EXPECT_TRUE(capture.Has(log::Level::Info, "Update displayName : "));
}

TEST_F(BackendLoginTest, SignInFailureLogsAWarningThenTheFullReport) {
    Create();
    runtime.StepFrame();
    // Kept in a variable because the second log line must equal the report built into this very
    // error.
    BackendError error = MakeBackendError(BackendOperation::SignIn, BackendErrorKind::Unreachable,
                                          "the backend cannot be reached");
    client.signIns.at(0).fail(error);
    ASSERT_EQ(capture.Lines().size(), 2u);
    EXPECT_EQ(capture.Lines()[0].level, log::Level::Warn);
    EXPECT_EQ(capture.Lines()[0].text, "Sign-in to the backend failed");
    EXPECT_EQ(capture.Lines()[1].level, log::Level::Error);
    EXPECT_EQ(capture.Lines()[1].text, error.report);
    // The sign-in stays the sole call, so a failure leads to no name push, no profile request and
    // no second attempt.
    EXPECT_EQ(client.CallCount(), 1u);
}

// The title labels the case in test output; location is what Location() must return once a profile
// with these locations has arrived.
struct ProfileCase {
    const char* title;
    std::vector<PlayerLocation> locations;
    const char* location;
};
void PrintTo(const ProfileCase& c, std::ostream* out) { *out << c.title; }

class ProfileTest : public BackendLoginFixture, public testing::WithParamInterface<ProfileCase> {};

TEST_P(ProfileTest, TheFirstLocationsCountryBecomesTheLocation) {
    BackendLogin& login = Create();
    runtime.StepFrame();
    client.signIns.at(0).succeed(SignInResult{"player-1", false});
    // Answering the sign-in logs the name update, which would otherwise be counted as a second
    // line below.
    capture.Clear();
    client.profiles.at(0).succeed(
        ProfileResult{PlayerProfile{"player-1", "", GetParam().locations}});
    EXPECT_EQ(login.Location(), GetParam().location);
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_TRUE(capture.Has(log::Level::Info, std::string("Location: ") + GetParam().location));
}

// Just the first location counts. With no country in the first and FR in the second the result is
// empty, not FR, so there is no search for a later location that has one. An empty result is still
// logged, as "Location: " with nothing after it.
INSTANTIATE_TEST_SUITE_P(
    Profiles, ProfileTest,
    testing::Values(ProfileCase{"country", {PlayerLocation{"JP"}}, "JP"},
                    ProfileCase{"first_of_two", {PlayerLocation{"DE"}, PlayerLocation{"FR"}}, "DE"},
                    ProfileCase{"no_locations", {}, ""},
                    ProfileCase{"no_country", {PlayerLocation{std::nullopt}}, ""},
                    ProfileCase{"first_without_country",
                                {PlayerLocation{std::nullopt}, PlayerLocation{"FR"}},
                                ""}));

}  // namespace
}  // namespace kl

namespace kl {
namespace {

// A failed profile logs one error line with the report, without the extra warning a failed sign-in
// gives, and the location keeps the empty value it had.
TEST_F(BackendLoginTest, AFailedProfileLogsTheReportAndLeavesTheLocation) {
    BackendLogin& login = Create();
    runtime.StepFrame();
    client.signIns.at(0).succeed(SignInResult{"player-1", false});
    capture.Clear();
    BackendError error = Failure("the backend broke");
    client.profiles.at(0).fail(error);
    EXPECT_EQ(login.Location(), "");
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0].level, log::Level::Error);
    EXPECT_EQ(capture.Lines()[0].text, error.report);
}

// A time in seconds and the statistic value it must encode to; no value means the time is refused.
struct TimeCase {
    float seconds;
    std::optional<int> value;
};
void PrintTo(const TimeCase& c, std::ostream* out) { *out << c.seconds; }

class TimeWindowTest : public BackendLoginFixture, public testing::WithParamInterface<TimeCase> {};

// Checks the encoding directly and again through SendLeaderboard, so the two cannot drift apart on
// which times are accepted.
TEST_P(TimeWindowTest, EncodesInSinglePrecisionOrSendsNothing) {
    EXPECT_EQ(BackendLogin::EncodeTime(GetParam().seconds), GetParam().value);
    BackendLogin& login = CreateSignedIn();
    std::vector<std::string> heard;
    login.OnSendLeaderboardSuccess.Add([&](const StatisticsResult&) { heard.push_back("sent"); });
    capture.Clear();
    login.SendLeaderboard(4, GetParam().seconds);
    // A refused time is dropped silently: no request, no log line and no event, so a caller gets
    // no sign of it from any of these.
    if (!GetParam().value) {
        EXPECT_TRUE(client.statistics.empty());
        EXPECT_TRUE(capture.Lines().empty());
        EXPECT_TRUE(heard.empty());
        return;
    }
    ASSERT_EQ(client.statistics.size(), 1u);
    ASSERT_EQ(client.statistics[0].request.statistics.size(), 1u);
    EXPECT_EQ(client.statistics[0].request.statistics[0].value, *GetParam().value);
}

// Values are negative hundredths of a second, so a shorter time is the larger number. 12.345 s
// makes 1234.5 hundredths and is sent as -1234, the fraction dropped. 1.15f lies slightly below
// 1.15: multiplied by 100 in single precision it rounds to 115, while in double precision it would
// stay at 114.99999 and be cut to 114. Both ends are exclusive: 0.8 and 999 are refused, 0.81 and
// 998.99 pass. NaN needs its own case because it fails every ordered comparison, so a test for too
// small or too large would let it through.
INSTANTIATE_TEST_SUITE_P(Times, TimeWindowTest,
                         testing::Values(TimeCase{0.8f, std::nullopt}, TimeCase{0.81f, -81},
                                         TimeCase{1.15f, -115}, TimeCase{12.345f, -1234},
                                         TimeCase{998.99f, -99899}, TimeCase{999.0f, std::nullopt},
                                         TimeCase{0.0f, std::nullopt},
                                         TimeCase{-5.0f, std::nullopt},
                                         TimeCase{std::nanf(""), std::nullopt},
                                         TimeCase{INFINITY, std::nullopt}));

// Submitting and fetching must build the same statistic name, or times would be written to one
// board and read from another. A two-digit stage also shows that the number is appended whole.
TEST_F(BackendLoginTest, StageTwelveUsesTheSameStatisticForSubmittingAndFetching) {
    EXPECT_EQ(BackendLogin::StatisticName(7), "StageCompletionTime_7");
    BackendLogin& login = CreateSignedIn();
    login.SendLeaderboard(12, 30.0f);
    login.GetLeaderboard(12);
    ASSERT_EQ(client.statistics.size(), 1u);
    const StatisticsRequest& sent = client.statistics[0].request;
    ASSERT_EQ(sent.statistics.size(), 1u);
    EXPECT_EQ(sent.statistics[0].name, "StageCompletionTime_12");
    EXPECT_EQ(sent.statistics[0].value, -3000);
    EXPECT_FALSE(sent.statistics[0].version.has_value());
    ASSERT_EQ(client.leaderboards.size(), 1u);
    const LeaderboardRequest& fetch = client.leaderboards[0].request;
    EXPECT_EQ(fetch.statisticName, "StageCompletionTime_12");
    EXPECT_EQ(fetch.startPosition, 0);
    // The same 30 that MaxLeaderboardPlayerCount returns after creation.
    EXPECT_EQ(fetch.maxEntries, 30);
    EXPECT_TRUE(fetch.fields.displayName);
    EXPECT_TRUE(fetch.fields.locations);
    EXPECT_FALSE(fetch.version.has_value());
}

// The answer deliberately differs from the requested name to show where each one ends up: the
// store takes the backend's text, while PlayerDisplayName keeps what the player asked for.
TEST_F(BackendLoginTest, AConfirmedNameIsTheBackendsAndIsStored) {
    store.SetString("PlayerName", "Alice");
    BackendLogin& login = CreateSignedIn();
    login.UpdateDisplayName("Bob");
    capture.Clear();
    client.names.at(0).succeed(DisplayNameResult{"Bob as stored"});
    EXPECT_EQ(store.GetString("PlayerName", ""), "Bob as stored");
    EXPECT_EQ(login.PlayerDisplayName(), "Bob");
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_TRUE(capture.Has(log::Level::Info, "Update display name success : Bob as stored"));
}

// A rename takes effect locally and raises its event before the backend answers, but the store is
// written on confirmation. After a failure the two therefore differ, and a login created later
// would start from the stored name.
TEST_F(BackendLoginTest, AFailedRenameKeepsTheNewNameHereAndTheStoredOne) {
    store.SetString("PlayerName", "Alice");
    BackendLogin& login = CreateSignedIn();
    std::vector<std::string> raised;
    login.OnPlayerDisplayNameUpdated.Add([&](const std::string& name) { raised.push_back(name); });
    login.UpdateDisplayName("Bob");
    EXPECT_EQ(raised, std::vector<std::string>{"Bob"});
    capture.Clear();
    client.names.at(0).fail(Failure("a display name has 3 to 25 characters"));
    EXPECT_EQ(login.PlayerDisplayName(), "Bob");
    EXPECT_EQ(store.GetString("PlayerName", ""), "Alice");
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_TRUE(capture.Has(log::Level::Info,
                            "Update display name failed : a display name has 3 to 25 characters"));
}

TEST_F(BackendLoginTest, AnEmptyLeaderboardIsStillPassedOn) {
    BackendLogin& login = CreateSignedIn();
    int heard = 0;
    // Starts at a value the result cannot have, so the 0 below must have been written by the
    // listener.
    std::size_t entries = 99;
    login.OnGetLeaderboardCallback.Add([&](const LeaderboardResult& result) {
        ++heard;
        entries = result.entries.size();
    });
    login.GetLeaderboard(3);
    capture.Clear();
    client.leaderboards.at(0).succeed(LeaderboardResult{});
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(entries, 0u);
    EXPECT_TRUE(capture.Has(log::Level::Info, "OnGetLeaderboard success"));
}

// Comparing addresses is stricter than comparing contents: the listener must receive the very
// object given to the handler, not a copy, a filtered list or a sorted one.
TEST_F(BackendLoginTest, TheLeaderboardIsPassedOnUnchanged) {
    BackendLogin& login = CreateSignedIn();
    LeaderboardResult sent{{LeaderboardEntry{0, "Bob", -999, {"p2", "Bob", {PlayerLocation{"FR"}}}},
                            LeaderboardEntry{1, "Alice", -1234, {"p1", "Alice", {}}}},
                           "StageCompletionTime_3"};
    const LeaderboardResult* heard = nullptr;
    login.OnGetLeaderboardCallback.Add([&](const LeaderboardResult& result) { heard = &result; });
    login.GetLeaderboard(3);
    client.leaderboards.at(0).succeed(sent);
    EXPECT_EQ(heard, &sent);
}

// Raising an event without listeners has to be harmless. The single line comes from the fetch; a
// confirmed submission logs nothing.
TEST_F(BackendLoginTest, AResultNobodyWaitsForOnlyLogs) {
    BackendLogin& login = CreateSignedIn();
    login.GetLeaderboard(3);
    login.SendLeaderboard(3, 5.0f);
    capture.Clear();
    client.leaderboards.at(0).succeed(LeaderboardResult{});
    client.statistics.at(0).succeed(StatisticsResult{});
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_TRUE(capture.Has(log::Level::Info, "OnGetLeaderboard success"));
}

TEST_F(BackendLoginTest, AConfirmedTimeRaisesTheEventWithoutALogLine) {
    BackendLogin& login = CreateSignedIn();
    int heard = 0;
    login.OnSendLeaderboardSuccess.Add([&](const StatisticsResult&) { ++heard; });
    login.SendLeaderboard(3, 5.0f);
    capture.Clear();
    client.statistics.at(0).succeed(StatisticsResult{});
    EXPECT_EQ(heard, 1);
    EXPECT_TRUE(capture.Lines().empty());
}

TEST_F(BackendLoginTest, FailedSubmissionsAndFetchesLogTheirLinesAndRaiseNothing) {
    BackendLogin& login = CreateSignedIn();
    // Both events share this counter, so one zero shows that neither was raised.
    int heard = 0;
    login.OnSendLeaderboardSuccess.Add([&](const StatisticsResult&) { ++heard; });
    login.OnGetLeaderboardCallback.Add([&](const LeaderboardResult&) { ++heard; });
    login.SendLeaderboard(3, 5.0f);
    login.GetLeaderboard(3);
    capture.Clear();
    client.statistics.at(0).fail(Failure("disk full"));
    client.leaderboards.at(0).fail(Failure("disk full"));
    EXPECT_EQ(heard, 0);
    ASSERT_EQ(capture.Lines().size(), 2u);
    EXPECT_TRUE(capture.Has(log::Level::Info, "SendLeaderboardFailed failed : disk full"));
    EXPECT_TRUE(capture.Has(log::Level::Info, "OnGetLeaderboard failed disk full"));
    // CreateSignedIn leaves no calls of its own in the lists, so the two counted are the
    // submission and the fetch above.
    EXPECT_EQ(client.CallCount(), 2u);  // no retry
}

}  // namespace
}  // namespace kl
