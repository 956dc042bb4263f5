/*
 * Drives LocalGameBackend through its requests against an SQLite file, with a clock the tests
 * advance by hand. A request takes a success and a failure handler and is answered from a later
 * Pump; Reply records which handler ran, and Settle pumps until one has. A successful sign-in sets
 * the player that later requests act for, so Rename, Submit and Fetch are used after SignIn. Tests
 * of what lasts destroy or replace the backend and open another on the same file, sometimes after
 * damaging that file first.
 */
#include "sdk/backend/LocalGameBackend.h"
#include "sdk/backend/SqliteDatabase.h"

#include "tests/sdk/backend/TestFiles.h"

#include "engine/log/Log.h"
#include "engine/store/DataDirectory.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

namespace kl {
namespace {

namespace fs = std::filesystem;

// Records the outcome of one request. Both handlers capture `this`, so a Reply must stay where it
// is and live until the request has been answered; a copy would not receive the result.
template <class Result>
struct Reply {
    std::optional<Result> result;
    std::optional<BackendError> error;
    // Counts runs of either handler, so 1 means answered exactly once, and 2 would show a request
    // that was answered twice or that both succeeded and failed.
    int handled = 0;

    BackendSuccess<Result> Success() {
        return [this](const Result& r) {
            result = r;
            ++handled;
        };
    }
    BackendFailure Failure() {
        return [this](const BackendError& e) {
            error = e;
            ++handled;
        };
    }
};

using testing_files::Contents;

// Holds one backend, its database path and the clock. The path and the clock belong to the fixture
// rather than to the backend, so both carry over when a test replaces the backend.
class LocalGameBackendTest : public testing::Test {
protected:
    void SetUp() override {
        database = testing_files::FreshFileForThisTest(".sqlite3");
        backend = Make("JP");
    }

    // Calling this again opens the same file, which is how tests imitate a restart. In `backend =
    // Make(...)` the new backend is built before the old one is destroyed, so both have the file
    // open for a moment; tests that tamper with the file call reset() first.
    std::unique_ptr<LocalGameBackend> Make(const std::string& country) {
        return std::make_unique<LocalGameBackend>(LocalBackendSettings{database, country, 0.0});
    }

    // Moves the clock on before the backend sees it, so the first Pump of a test passes 1/60 and
    // not 0.
    void Pump() { backend->Pump(now += 1.0 / 60.0); }

    template <class Result>
    void Settle(const Reply<Result>& reply) {
        // Ten frames are about 0.167 seconds, enough for the 0.05 latency some tests set. A
        // request that is not answered by then fails the check below instead of hanging the test.
        // That ASSERT returns from this helper alone, which is why SignIn still looks at
        // `reply.result` before using it.
        for (int frame = 0; frame < 10 && reply.handled == 0; ++frame) Pump();
        ASSERT_EQ(reply.handled, 1);
    }

    // Signs in and makes that device's player the current one, so calling it with another device
    // switches players. A refused sign-in gives an empty string and does not fail the test by
    // itself.
    std::string SignIn(const std::string& device, bool create = true) {
        Reply<SignInResult> reply;
        backend->SignIn({device, create}, reply.Success(), reply.Failure());
        Settle(reply);
        return reply.result ? reply.result->playerId : std::string();
    }

    void Submit(const std::string& statistic, int value) {
        Reply<StatisticsResult> reply;
        // The last field is an optional version, left unset because the backend refuses a
        // statistic that carries one.
        backend->UpdateStatistics({{{statistic, value, std::nullopt}}}, reply.Success(),
                                  reply.Failure());
        Settle(reply);
        ASSERT_TRUE(reply.result.has_value());
    }

    // Checks that an answer came, not that the name was accepted; tests that depend on the name
    // read it back through a profile or a leaderboard.
    void Rename(const std::string& name) {
        Reply<DisplayNameResult> reply;
        backend->UpdateDisplayName({name}, reply.Success(), reply.Failure());
        Settle(reply);
    }

    // A failed fetch also comes back as an empty board. A test that must tell "no entries" from
    // "refused" has to send the request itself and look at the Reply. The pair of flags asks for
    // the display name and the locations, in that order.
    LeaderboardResult Fetch(const std::string& statistic, int start = 0, int count = 30) {
        Reply<LeaderboardResult> reply;
        backend->GetLeaderboard({statistic, start, count, {true, true}, std::nullopt},
                                reply.Success(), reply.Failure());
        Settle(reply);
        return reply.result.value_or(LeaderboardResult{});
    }

    fs::path database;
    std::unique_ptr<LocalGameBackend> backend;
    double now = 0.0;
};

TEST_F(LocalGameBackendTest, SignInMakesThePlayerOnceAndFindsThemAgain) {
    Reply<SignInResult> first;
    backend->SignIn({"device-a", true}, first.Success(), first.Failure());
    Settle(first);
    ASSERT_TRUE(first.result.has_value());
    EXPECT_TRUE(first.result->newlyCreated);
    EXPECT_FALSE(first.result->playerId.empty());

    Reply<SignInResult> again;
    // With creation turned off, this can succeed only if the first sign-in stored the player.
    backend->SignIn({"device-a", false}, again.Success(), again.Failure());
    Settle(again);
    ASSERT_TRUE(again.result.has_value());
    EXPECT_FALSE(again.result->newlyCreated);
    EXPECT_EQ(again.result->playerId, first.result->playerId);
    EXPECT_NE(SignIn("device-b"), first.result->playerId);
}

TEST_F(LocalGameBackendTest, EveryCallButSignInIsRefusedUntilASignInSucceeds) {
    Reply<DisplayNameResult> name;
    Reply<ProfileResult> profile;
    Reply<StatisticsResult> statistics;
    Reply<LeaderboardResult> leaderboard;
    // These four go out before any sign-in, and the frames pumped inside SignIn below deliver
    // their refusals too.
    backend->UpdateDisplayName({"Player1234"}, name.Success(), name.Failure());
    backend->GetProfile({"someone", {false, true}}, profile.Success(), profile.Failure());
    backend->UpdateStatistics({{{"StageCompletionTime_1", -500, std::nullopt}}},
                              statistics.Success(), statistics.Failure());
    backend->GetLeaderboard({"StageCompletionTime_1", 0, 30, {true, true}, std::nullopt},
                            leaderboard.Success(), leaderboard.Failure());
    // Refused before the sign-in that follows has been served.
    SignIn("device-a");
    // Reply keeps the same error type whatever its result type, so pointers to all four errors fit
    // in one list.
    for (const auto* error : {&name.error, &profile.error, &statistics.error, &leaderboard.error}) {
        ASSERT_TRUE(error->has_value());
        EXPECT_EQ((*error)->kind, BackendErrorKind::NotSignedIn);
        EXPECT_EQ((*error)->message, "the client must sign in first");
        // The report runs over more than one line, unlike the short message checked above.
        EXPECT_NE((*error)->report.find('\n'), std::string::npos);
    }
    EXPECT_FALSE(name.result || profile.result || statistics.result || leaderboard.result);
}

TEST_F(LocalGameBackendTest, NoHandlerRunsInsideTheCallEvenWithoutLatency) {
    Reply<SignInResult> signIn;
    backend->SignIn({"device-a", true}, signIn.Success(), signIn.Failure());
    // With no latency a result could be ready at once, yet the handler has to wait for Pump.
    // Callers can therefore rely on their own code after the call running before the handler does.
    EXPECT_EQ(signIn.handled, 0);
    Pump();
    ASSERT_EQ(signIn.handled, 1);

    Reply<DisplayNameResult> name;
    Reply<ProfileResult> profile;
    Reply<StatisticsResult> statistics;
    Reply<LeaderboardResult> leaderboard;
    backend->UpdateDisplayName({"Player1234"}, name.Success(), name.Failure());
    backend->GetProfile({signIn.result->playerId, {false, true}}, profile.Success(),
                        profile.Failure());
    backend->UpdateStatistics({{{"StageCompletionTime_1", -500, std::nullopt}}},
                              statistics.Success(), statistics.Failure());
    backend->GetLeaderboard({"StageCompletionTime_1", 0, 30, {true, true}, std::nullopt},
                            leaderboard.Success(), leaderboard.Failure());
    EXPECT_EQ(name.handled + profile.handled + statistics.handled + leaderboard.handled, 0);
    // Four and not five: the answered sign-in no longer counts as pending.
    EXPECT_EQ(backend->PendingRequests(), 4u);
    // A single frame delivers every result that is due, not one result per frame.
    Pump();
    EXPECT_EQ(name.handled + profile.handled + statistics.handled + leaderboard.handled, 4);
    EXPECT_TRUE(name.result && profile.result && statistics.result && leaderboard.result);
}

TEST_F(LocalGameBackendTest, LatencyHoldsResultsForLaterFrames) {
    backend->SetLatency(0.05);
    Reply<SignInResult> reply;
    backend->SignIn({"device-a", true}, reply.Success(), reply.Failure());
    // Two frames bring the clock to about 0.033, short of the 0.05 latency. The three further
    // frames below bring it to about 0.083, well past it. The third frame lands at about 0.05,
    // where rounding could decide either way, so nothing is checked there.
    Pump();
    Pump();
    EXPECT_EQ(reply.handled, 0);
    for (int frame = 0; frame < 3; ++frame) Pump();
    EXPECT_EQ(reply.handled, 1);
}

TEST_F(LocalGameBackendTest, DisplayNameUpdateReturnsTheNameAsStoredAndRefusesBadOnes) {
    std::string id = SignIn("device-a");
    Reply<DisplayNameResult> good;
    backend->UpdateDisplayName({"Zoë Player"}, good.Success(), good.Failure());
    Settle(good);
    ASSERT_TRUE(good.result.has_value());
    EXPECT_EQ(good.result->displayName, "Zoë Player");

    // One name for each kind of refusal: empty, too short, starting with a space, holding a
    // semicolon, and too long at 26 letters.
    for (const char* bad : {"", "ab", " padded", "semi;colon", "abcdefghijklmnopqrstuvwxyz"}) {
        Reply<DisplayNameResult> reply;
        backend->UpdateDisplayName({bad}, reply.Success(), reply.Failure());
        Settle(reply);
        ASSERT_TRUE(reply.error.has_value()) << bad;
        EXPECT_EQ(reply.error->kind, BackendErrorKind::InvalidDisplayName);
    }
    // Reading the name back shows that the refused updates left the accepted one in place.
    Reply<ProfileResult> profile;
    backend->GetProfile({id, {true, false}}, profile.Success(), profile.Failure());
    Settle(profile);
    EXPECT_EQ(profile.result->profile.displayName, "Zoë Player");
}

TEST_F(LocalGameBackendTest, ProfileGivesTheCountryFromTheSettingAndOnlyTheFieldsAskedFor) {
    std::string id = SignIn("device-a");
    // The player needs a name here, or the empty display name below would prove nothing about the
    // field being left out.
    Rename("Player1234");
    Reply<ProfileResult> locations;
    backend->GetProfile({id, {false, true}}, locations.Success(), locations.Failure());
    Settle(locations);
    ASSERT_TRUE(locations.result.has_value());
    const PlayerProfile& profile = locations.result->profile;
    EXPECT_EQ(profile.playerId, id);
    EXPECT_EQ(profile.displayName, "");
    ASSERT_EQ(profile.locations.size(), 1u);
    EXPECT_EQ(profile.locations[0].countryCode, std::optional<std::string>("JP"));

    Reply<ProfileResult> name;
    backend->GetProfile({id, {true, false}}, name.Success(), name.Failure());
    Settle(name);
    EXPECT_EQ(name.result->profile.displayName, "Player1234");
    EXPECT_TRUE(name.result->profile.locations.empty());
}

TEST_F(LocalGameBackendTest, ProfileOfAnUnknownPlayerFails) {
    // Without a session the request would fail with NotSignedIn before the player was looked up.
    SignIn("device-a");
    Reply<ProfileResult> reply;
    backend->GetProfile({"no-such-player", {false, true}}, reply.Success(), reply.Failure());
    Settle(reply);
    ASSERT_TRUE(reply.error.has_value());
    EXPECT_EQ(reply.error->kind, BackendErrorKind::PlayerNotFound);
}

TEST_F(LocalGameBackendTest, CountryDefaultsToTheSystemLocale) {
    // LC_ALL overrides LANG and the other LC_ variables, so the machine's own locale can't change
    // the outcome. In "en_US.UTF-8" the country is the part between the underscore and the dot;
    // "C" has no such part and gives an empty country.
    setenv("LC_ALL", "en_US.UTF-8", 1);
    EXPECT_EQ(Make("")->Country(), "US");
    setenv("LC_ALL", "C", 1);
    EXPECT_EQ(Make("")->Country(), "");
    unsetenv("LC_ALL");
}

TEST_F(LocalGameBackendTest, ABadCountrySettingIsLoggedAndGivesNoCountry) {
    // Capturing starts before Make, so that a warning given while the backend is being built is
    // caught.
    log::Capture capture;
    backend = Make("Japan");
    EXPECT_EQ(backend->Country(), "");
    EXPECT_TRUE(capture.HasContaining(log::Level::Warn, "country setting \"Japan\""));
    std::string id = SignIn("device-a");
    Reply<ProfileResult> reply;
    backend->GetProfile({id, {false, true}}, reply.Success(), reply.Failure());
    Settle(reply);
    EXPECT_TRUE(reply.result->profile.locations.empty());
}

TEST_F(LocalGameBackendTest, LeaderboardRanksBestFirstAndKeepsEachPlayersBest) {
    // One submission. Runs are sent in the order listed, and a device may appear more than once.
    struct Run {
        const char* device;
        const char* name;
        int value;
    };
    // Values are negated hundredths of a second: higher is faster.
    for (const Run& run : {Run{"device-a", "Alice", -1234}, Run{"device-b", "Bob", -999},
                           Run{"device-c", "Carol", -2000}, Run{"device-a", "Alice", -5000},
                           Run{"device-c", "Carol", -1100}}) {
        // Signing in again switches the current player, so the rename and the score go to this
        // run's device. Alice sends -1234 and then the worse -5000, so -1234 stays; Carol sends
        // -2000 and then the better -1100, which replaces it. With Bob's -999 the order is Bob,
        // Carol, Alice.
        SignIn(run.device);
        Rename(run.name);
        Submit("StageCompletionTime_3", run.value);
    }
    LeaderboardResult board = Fetch("StageCompletionTime_3");
    EXPECT_EQ(board.statisticName, "StageCompletionTime_3");
    ASSERT_EQ(board.entries.size(), 3u);
    EXPECT_EQ(board.entries[0].displayName, "Bob");
    EXPECT_EQ(board.entries[0].value, -999);
    EXPECT_EQ(board.entries[1].displayName, "Carol");
    EXPECT_EQ(board.entries[1].value, -1100);
    EXPECT_EQ(board.entries[2].displayName, "Alice");
    EXPECT_EQ(board.entries[2].value, -1234);
    for (int i = 0; i < 3; ++i) {
        // Positions count from 0, so the best player is at 0.
        EXPECT_EQ(board.entries[i].position, i);
        EXPECT_EQ(board.entries[i].profile.displayName, board.entries[i].displayName);
        ASSERT_EQ(board.entries[i].profile.locations.size(), 1u);
        EXPECT_EQ(board.entries[i].profile.locations[0].countryCode,
                  std::optional<std::string>("JP"));
    }

    // Skips one entry and takes one. The position that comes back is the rank on the whole board,
    // so Carol is still at 1 although she is first on this page.
    LeaderboardResult page = Fetch("StageCompletionTime_3", 1, 1);
    ASSERT_EQ(page.entries.size(), 1u);
    EXPECT_EQ(page.entries[0].displayName, "Carol");
    EXPECT_EQ(page.entries[0].position, 1);
}

TEST_F(LocalGameBackendTest, EqualValuesRankTheOneReachedFirstHigher) {
    for (const char* device : {"device-a", "device-b"}) {
        SignIn(device);
        Rename(device);
        Submit("StageCompletionTime_1", -700);
    }
    // Device-a sends the same value again after device-b has reached it. If an equal value renewed
    // the time of the record, device-a would now count as the later one and fall behind device-b.
    SignIn("device-a");
    Submit("StageCompletionTime_1", -700);  // no improvement: keeps its place
    LeaderboardResult board = Fetch("StageCompletionTime_1");
    ASSERT_EQ(board.entries.size(), 2u);
    EXPECT_EQ(board.entries[0].displayName, "device-a");
}

TEST_F(LocalGameBackendTest, StatisticsAreKeptApartByName) {
    SignIn("device-a");
    Submit("StageCompletionTime_1", -100);
    Submit("StageCompletionTime_2", -200);
    // at() throws when the board is empty, which fails the test cleanly where operator[] would
    // read past the end.
    EXPECT_EQ(Fetch("StageCompletionTime_1").entries.at(0).value, -100);
    EXPECT_EQ(Fetch("StageCompletionTime_2").entries.at(0).value, -200);
}

TEST_F(LocalGameBackendTest, AnUnknownStatisticGivesAnEmptyList) {
    SignIn("device-a");
    // Sent by hand and not through Fetch, which would turn a refusal into an empty board as well.
    Reply<LeaderboardResult> reply;
    backend->GetLeaderboard({"StageCompletionTime_59", 0, 30, {true, true}, std::nullopt},
                            reply.Success(), reply.Failure());
    Settle(reply);
    ASSERT_TRUE(reply.result.has_value());
    EXPECT_TRUE(reply.result->entries.empty());
}

// Requests the backend refuses, with the kind of error each names; a refused sign-in leaves
// the session signed in as it was.
TEST_F(LocalGameBackendTest, RefusedRequestsNameWhatIsWrong) {
    struct Refused {
        const char* what;
        // Hides the request's type, so that sign-ins, statistics and leaderboards can share one
        // table.
        std::function<void(LocalGameBackend&, BackendFailure)> send;
        BackendErrorKind kind;
    };
    // This and the two helpers below wrap a request in a function that holds its own copy, so the
    // table entry stays valid after the argument is gone. The success handler does nothing: a
    // request that was wrongly accepted leaves `handled` at 0, and Settle reports it.
    auto signIn = [](SignInRequest request) {
        return [request](LocalGameBackend& b, BackendFailure fail) {
            b.SignIn(request, [](const SignInResult&) {}, std::move(fail));
        };
    };
    auto statistics = [](StatisticsRequest request) {
        return [request](LocalGameBackend& b, BackendFailure fail) {
            b.UpdateStatistics(request, [](const StatisticsResult&) {}, std::move(fail));
        };
    };
    auto leaderboard = [](LeaderboardRequest request) {
        return [request](LocalGameBackend& b, BackendFailure fail) {
            b.GetLeaderboard(request, [](const LeaderboardResult&) {}, std::move(fail));
        };
    };
    const Refused refused[] = {
        {"sign-in without create, a new identifier", signIn({"never-seen", false}), BackendErrorKind::PlayerNotFound},
        {"sign-in with an empty identifier", signIn({"", true}), BackendErrorKind::InvalidRequest},
        {"no statistics", statistics({}), BackendErrorKind::InvalidRequest},
        {"an unnamed statistic", statistics({{{"", 1, std::nullopt}}}), BackendErrorKind::InvalidRequest},
        {"a statistic with a version", statistics({{{"S", 1, 3}}}), BackendErrorKind::InvalidRequest},
        {"a negative start", leaderboard({"S", -1, 30, {}, std::nullopt}), BackendErrorKind::InvalidRequest},
        {"more than 100 entries", leaderboard({"S", 0, 101, {}, std::nullopt}), BackendErrorKind::InvalidRequest},
        {"no entries", leaderboard({"S", 0, 0, {}, std::nullopt}), BackendErrorKind::InvalidRequest},
    };
    // A session is needed first, or the statistics and leaderboard entries would be refused as
    // NotSignedIn and their own errors would not be reached.
    SignIn("device-a");
    for (const Refused& request : refused) {
        SCOPED_TRACE(request.what);
        // Serves for every kind of request, because only its failure handler is used and that does
        // not depend on the result type.
        Reply<SignInResult> reply;
        request.send(*backend, reply.Failure());
        Settle(reply);
        ASSERT_TRUE(reply.error.has_value());
        EXPECT_EQ(reply.error->kind, request.kind);
    }
    EXPECT_TRUE(Fetch("S").entries.empty());
}

TEST_F(LocalGameBackendTest, PlayersNamesCountriesAndBestsOutliveTheProcess) {
    SignIn("device-a");
    Rename("Alice");
    Submit("StageCompletionTime_1", -900);
    std::string id = SignIn("device-b");
    Rename("Bob");
    Submit("StageCompletionTime_1", -800);

    // Opens the same file with another country, so that values stored earlier can be told from
    // those set by the new backend.
    backend = Make("FR");
    // Creation is off, so getting the same id back means the player was read from the file.
    EXPECT_EQ(SignIn("device-b", false), id);
    Submit("StageCompletionTime_1", -850);  // worse than the kept best
    LeaderboardResult board = Fetch("StageCompletionTime_1");
    ASSERT_EQ(board.entries.size(), 2u);
    EXPECT_EQ(board.entries[0].displayName, "Bob");
    EXPECT_EQ(board.entries[0].value, -800);
    // Bob signed in again under the new setting, so his country has become FR. Alice has not
    // signed in since, so she keeps the JP stored with her.
    EXPECT_EQ(board.entries[0].profile.locations.at(0).countryCode,
              std::optional<std::string>("FR"));
    EXPECT_EQ(board.entries[1].displayName, "Alice");
    EXPECT_EQ(board.entries[1].profile.locations.at(0).countryCode,
              std::optional<std::string>("JP"));
}

TEST_F(LocalGameBackendTest, OfflineSignInFailsAsUnreachable) {
    backend->SetOffline(true);
    Reply<SignInResult> reply;
    backend->SignIn({"device-a", true}, reply.Success(), reply.Failure());
    Settle(reply);
    ASSERT_TRUE(reply.error.has_value());
    EXPECT_EQ(reply.error->kind, BackendErrorKind::Unreachable);
    // The network is still off, yet the error is NotSignedIn: the missing session is reported
    // ahead of the unreachable service. It also shows that the failed sign-in opened no session.
    Reply<LeaderboardResult> after;
    backend->GetLeaderboard({"S", 0, 30, {}, std::nullopt}, after.Success(), after.Failure());
    Settle(after);
    EXPECT_EQ(after.error->kind, BackendErrorKind::NotSignedIn);
    backend->SetOffline(false);
    EXPECT_FALSE(SignIn("device-a").empty());
}

TEST_F(LocalGameBackendTest, ACallMadeOfflineFailsEvenWhenTheNetworkIsBackBeforeItsResult) {
    backend->SetLatency(0.05);
    backend->SetOffline(true);
    Reply<SignInResult> signIn;
    backend->SignIn({"device-a", true}, signIn.Success(), signIn.Failure());
    // The network returns before any frame is pumped, so the failure must have been settled when
    // the call was made and not when its result was delivered.
    backend->SetOffline(false);
    Settle(signIn);
    ASSERT_TRUE(signIn.error.has_value());
    EXPECT_EQ(signIn.error->kind, BackendErrorKind::Unreachable);

    // The same check for a request that needs a session. Without this sign-in it would fail as
    // NotSignedIn and not as Unreachable.
    SignIn("device-a");
    backend->SetOffline(true);
    Reply<LeaderboardResult> fetch;
    backend->GetLeaderboard({"S", 0, 30, {}, std::nullopt}, fetch.Success(), fetch.Failure());
    backend->SetOffline(false);
    Settle(fetch);
    ASSERT_TRUE(fetch.error.has_value());
    EXPECT_EQ(fetch.error->kind, BackendErrorKind::Unreachable);
}

TEST_F(LocalGameBackendTest, EachOperationCanBeMadeToFailOnItsOwn) {
    SignIn("device-a");
    const BackendOperation operations[] = {
        BackendOperation::UpdateDisplayName, BackendOperation::GetProfile,
        BackendOperation::UpdateStatistics, BackendOperation::GetLeaderboard,
        BackendOperation::SignIn};
    // Each round makes one operation fail and sends all five, so the checks cover both sides: the
    // chosen one fails as forced, and the other four do not.
    for (BackendOperation failing : operations) {
        backend->SetForcedFailure(failing, true);
        Reply<SignInResult> signIn;
        Reply<DisplayNameResult> name;
        Reply<ProfileResult> profile;
        Reply<StatisticsResult> statistics;
        Reply<LeaderboardResult> leaderboard;
        backend->SignIn({"device-a", true}, signIn.Success(), signIn.Failure());
        backend->UpdateDisplayName({"Alice"}, name.Success(), name.Failure());
        // No player "x" exists, so this request fails in the other rounds as well. That is why
        // `forced` compares the kind of error and does not just ask whether there was one.
        backend->GetProfile({"x", {}}, profile.Success(), profile.Failure());
        backend->UpdateStatistics({{{"S", 1, std::nullopt}}}, statistics.Success(),
                                  statistics.Failure());
        backend->GetLeaderboard({"S", 0, 30, {}, std::nullopt}, leaderboard.Success(),
                                leaderboard.Failure());
        Pump();
        auto forced = [](const std::optional<BackendError>& error) {
            return error && error->kind == BackendErrorKind::ForcedFailure;
        };
        EXPECT_EQ(forced(signIn.error), failing == BackendOperation::SignIn);
        EXPECT_EQ(forced(name.error), failing == BackendOperation::UpdateDisplayName);
        EXPECT_EQ(forced(profile.error), failing == BackendOperation::GetProfile);
        EXPECT_EQ(forced(statistics.error), failing == BackendOperation::UpdateStatistics);
        EXPECT_EQ(forced(leaderboard.error), failing == BackendOperation::GetLeaderboard);
        // Cleared so that the next round again has a single forced failure.
        backend->SetForcedFailure(failing, false);
    }
}

TEST_F(LocalGameBackendTest, TheDeviceIdentifierIsInNoFileTextNorLogLine) {
    // Has the form of a real identifier: 32 lower-case hex digits. It is sent three ways below,
    // through a forced failure, an unknown player and a sign-in that succeeds, since each could
    // let it out by a different path.
    const std::string device = "0123456789abcdef0123456789abcdef";
    log::Capture capture;
    backend->SetForcedFailure(BackendOperation::SignIn, true);
    Reply<SignInResult> forced;
    backend->SignIn({device, true}, forced.Success(), forced.Failure());
    Settle(forced);
    backend->SetForcedFailure(BackendOperation::SignIn, false);
    Reply<SignInResult> unknown;
    backend->SignIn({device, false}, unknown.Success(), unknown.Failure());
    Settle(unknown);
    for (const auto& error : {forced.error, unknown.error}) {
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error->message.find(device), std::string::npos);
        EXPECT_EQ(error->report.find(device), std::string::npos);
    }
    SignIn(device);
    // Closes the database before its bytes are read, so that the search covers what the sign-in
    // stored.
    backend.reset();
    EXPECT_EQ(Contents(database).find(device), std::string::npos);
    for (const auto& line : capture.Lines()) EXPECT_EQ(line.text.find(device), std::string::npos);
}

// Replaces the database with `bytes`, opens the backend again and checks that the file was
// kept aside whole and a fresh database serves.
void ExpectKeptAsideAndReplaced(const fs::path& database, const std::string& bytes) {
    // The caller must have destroyed its own backend first, since this overwrites the file. The
    // stream is a temporary, so the bytes are flushed and the file closed by the end of the
    // statement, before the backend opens it. Binary mode keeps them exactly as given for the
    // comparison at the end.
    std::ofstream(database, std::ios::binary | std::ios::trunc) << bytes;
    log::Capture capture;
    auto backend = std::make_unique<LocalGameBackend>(LocalBackendSettings{database, "JP", 0.0});
    // Checked before any frame is pumped: the bad file is found and moved while the backend is
    // being built, not at the first request.
    EXPECT_TRUE(capture.HasContaining(log::Level::Error, database.string() + ".broken-"));
    EXPECT_TRUE(capture.HasContaining(log::Level::Error, "started a fresh one"));
    Reply<SignInResult> reply;
    backend->SignIn({"device-a", true}, reply.Success(), reply.Failure());
    // This function is outside the fixture, so it runs a clock of its own in steps of 0.1 and
    // gives up after one second.
    for (double now = 0; now < 1 && reply.handled == 0; now += 0.1) backend->Pump(now);
    EXPECT_TRUE(reply.result.has_value());
    backend.reset();
    std::vector<std::string> kept;
    for (const auto& entry : fs::directory_iterator(database.parent_path())) {
        if (entry.path().filename().string().starts_with(database.filename().string() + ".broken-")) {
            kept.push_back(Contents(entry.path()));
        }
    }
    // Demands exactly one kept file, holding the same bytes; a second copy or a shortened one
    // would fail.
    EXPECT_EQ(kept, std::vector<std::string>{bytes});
}

TEST_F(LocalGameBackendTest, AFileThatIsNoDatabaseIsKeptAsideAndAFreshOneServes) {
    backend.reset();
    ExpectKeptAsideAndReplaced(database, "this is not an SQLite database, but someone's file");
}

TEST_F(LocalGameBackendTest, ADamagedDatabaseIsKeptAsideAndAFreshOneServes) {
    // Gives the database a player, so there is real content to damage.
    SignIn("device-a");
    backend.reset();
    // Every byte from offset 100 on is overwritten with a pattern that depends on its position: at
    // offset 100 the product is 700, of which the low byte, 188, is kept. The file's length stays
    // the same.
    std::string bytes = Contents(database);
    // Past SQLite's header, so only reading the pages can tell.
    for (std::size_t i = 100; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
    ExpectKeptAsideAndReplaced(database, bytes);
}

TEST_F(LocalGameBackendTest, ADatabaseWithOtherTablesIsLoggedByNameAndFailsTheRequest) {
    backend.reset();
    // The fixture's backend has already used this path, so its file goes first; otherwise CREATE
    // TABLE could meet a `players` table that is already there.
    fs::remove(database);
    // A valid SQLite file whose `players` table has the wrong columns. The connection is a
    // temporary and closes at the end of the statement, before the backend opens the file.
    SqliteDatabase(database).Execute("CREATE TABLE players (nickname TEXT)");
    log::Capture capture;
    backend = Make("JP");
    Reply<SignInResult> reply;
    backend->SignIn({"device-a", true}, reply.Success(), reply.Failure());
    Settle(reply);
    ASSERT_TRUE(reply.error.has_value());
    EXPECT_EQ(reply.error->kind, BackendErrorKind::ServiceFault);
    EXPECT_TRUE(capture.HasContaining(log::Level::Error, database.string()));
}

TEST_F(LocalGameBackendTest, ARenameAfterThePlayerWasRemovedFromOutsideFails) {
    SignIn("device-a");
    // Removes the row through a second connection while the backend keeps its session. The rename
    // therefore gets past the sign-in check and fails because there is no player left to update.
    SqliteDatabase(database).Execute("DELETE FROM players");
    Reply<DisplayNameResult> reply;
    backend->UpdateDisplayName({"Player1234"}, reply.Success(), reply.Failure());
    Settle(reply);
    ASSERT_TRUE(reply.error.has_value());
    EXPECT_EQ(reply.error->kind, BackendErrorKind::PlayerNotFound);
}

TEST_F(LocalGameBackendTest, TextFromOutsideNeverBecomesSql) {
    SignIn("device-a");
    Rename("Robert. Tables");
    // If this name were pasted into a statement, the quote and bracket would end the value early
    // and the rest would run as a command that drops the players table.
    const std::string hostile = "S'); DROP TABLE players; --";
    Submit(hostile, -5);
    // The score is found under the very same text, so the name was stored whole and not cut or
    // altered.
    EXPECT_EQ(Fetch(hostile).entries.at(0).value, -5);
    // Creation is off, so this succeeds only while the players table and device-a's row are still
    // there.
    EXPECT_FALSE(SignIn("device-a", false).empty());
}

}  // namespace
}  // namespace kl
