// BackendLogin against the local backend, in several run times one after another, the way
// the game runs on several devices and across restarts.
#include "engine/log/Log.h"
#include "engine/store/DataDirectory.h"
#include "tests/game/online/OnlineSession.h"

#include <gtest/gtest.h>

#include <vector>

namespace kl {
namespace {

namespace fs = std::filesystem;

// Each test gets its own folder, emptied at the start. Within it the devices have a store file
// each and share one backend database, so what one device submits another can fetch.
class BackendLoginLocalTest : public testing::Test {
protected:
    BackendLoginLocalTest() {
        std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
        folder = DataDirectory() / name;
        fs::remove_all(folder);
        fs::create_directories(folder);
    }

    OnlineSessionSettings Device(const std::string& device, const std::string& country = "JP") {
        // The device name serves as the store's file name and as the device's identity, so a
        // second session with the same name continues as the same player.
        return OnlineSessionSettings{folder / (device + ".store.json"),
                                     LocalBackendSettings{folder / "backend.sqlite3", country, 0.0},
                                     device};
    }

    // One launch of the game on `device`: sign in, rename, submit each time, confirmed.
    void Play(const std::string& device, const std::string& name,
              const std::vector<std::pair<int, float>>& times) {
        // The session ends with this function, and the next launch has just the files to go on. A
        // failed ASSERT leaves Play alone; the test that called it goes on.
        OnlineSession session(Device(device));
        ASSERT_TRUE(session.SignIn());
        session.Login().UpdateDisplayName(name);
        int confirmed = 0;
        session.Login().OnSendLeaderboardSuccess.Add([&](const StatisticsResult&) { ++confirmed; });
        for (auto [stage, seconds] : times) {
            int before = confirmed;
            session.Login().SendLeaderboard(stage, seconds);
            // One submission is confirmed before the next is sent, so they reach the backend in
            // the order given.
            ASSERT_TRUE(session.StepUntil([&] { return confirmed == before + 1; }));
        }
        // The rename is not counted in confirmed, so this waits for its answer too before the
        // session closes.
        ASSERT_TRUE(session.StepUntil([&] { return session.Backend().PendingRequests() == 0; }));
    }

    // What the device's store holds under "PlayerName" before the game starts.
    void StoreName(const std::string& device, const std::string& name) {
        // To be called before a session opens on the device: the name is written to the file the
        // session then reads.
        Store store(*Device(device).storeFile);
        store.SetString("PlayerName", name);
        store.Save();
    }

    std::vector<LeaderboardEntry> Fetch(OnlineSession& session, int stage) {
        // Empty means no answer yet, which differs from an answer with no entries; if none comes,
        // the expectation fails and the caller gets an empty list.
        std::optional<LeaderboardResult> board;
        // Removed again below: a later fetch must not write into this call's finished frame.
        const Event<const LeaderboardResult&>::Handler handler(
            [&](const LeaderboardResult& result) { board = result; });
        session.Login().OnGetLeaderboardCallback.Add(handler);
        session.Login().GetLeaderboard(stage);
        EXPECT_TRUE(session.StepUntil([&] { return board.has_value(); }));
        session.Login().OnGetLeaderboardCallback.Remove(handler);
        return board ? board->entries : std::vector<LeaderboardEntry>{};
    }

    fs::path folder;
    log::Capture capture;
};

TEST_F(BackendLoginLocalTest, SignsInPushesTheNameAndLearnsTheCountry) {
    // The test never sends the name itself: signing in pushes the stored one, and the country
    // comes from the device settings.
    StoreName("device-a", "Alice");
    OnlineSession session(Device("device-a", "JP"));
    ASSERT_TRUE(session.SignIn());
    EXPECT_EQ(session.Login().Location(), "JP");
    EXPECT_TRUE(capture.Has(log::Level::Info, "Update displayName : Alice"));
    EXPECT_TRUE(capture.Has(log::Level::Info, "Update display name success : Alice"));
    EXPECT_TRUE(capture.Has(log::Level::Info, "Location: JP"));
}

TEST_F(BackendLoginLocalTest, SignedOutCallsFailWithTheirLinesAndRaiseNoResultEvents) {
    StoreName("device-a", "Alice");
    OnlineSession session(Device("device-a"));
    // Set before the first frame, in which the login tries to sign in.
    session.Backend().SetOffline(true);
    BackendLogin& login = session.Login();
    std::vector<std::string> names;
    int results = 0;
    login.OnPlayerDisplayNameUpdated.Add([&](const std::string& name) { names.push_back(name); });
    login.OnSendLeaderboardSuccess.Add([&](const StatisticsResult&) { ++results; });
    login.OnGetLeaderboardCallback.Add([&](const LeaderboardResult&) { ++results; });
    session.GetRuntime().StepFrames(3);
    EXPECT_TRUE(capture.Has(log::Level::Warn, "Sign-in to the backend failed"));
    EXPECT_TRUE(capture.HasContaining(log::Level::Error, "Error: Unreachable"));
    EXPECT_FALSE(login.PlayerId().has_value());

    session.Backend().SetOffline(false);  // back online, yet never signed in
    // None of the three calls reaches a result: each logs its own failure line, and the counter,
    // which the success events alone raise, stays at 0.
    login.UpdateDisplayName("Bob");
    login.SendLeaderboard(3, 5.0f);
    login.GetLeaderboard(3);
    session.GetRuntime().StepFrames(3);
    EXPECT_TRUE(capture.Has(log::Level::Info,
                            "Update display name failed : the client must sign in first"));
    EXPECT_TRUE(capture.Has(log::Level::Info,
                            "SendLeaderboardFailed failed : the client must sign in first"));
    EXPECT_TRUE(
        capture.Has(log::Level::Info, "OnGetLeaderboard failed the client must sign in first"));
    EXPECT_EQ(results, 0);
    // A rename still changes the name here; the store keeps the one it had.
    EXPECT_EQ(names, std::vector<std::string>{"Bob"});
    EXPECT_EQ(login.PlayerDisplayName(), "Bob");
    EXPECT_EQ(session.GetStore().GetString("PlayerName", ""), "Alice");
}

TEST_F(BackendLoginLocalTest, NoResultIsHandledInsideTheCall) {
    OnlineSession session(Device("device-a"));
    ASSERT_TRUE(session.SignIn());
    BackendLogin& login = session.Login();
    int results = 0;
    login.OnSendLeaderboardSuccess.Add([&](const StatisticsResult&) { ++results; });
    login.OnGetLeaderboardCallback.Add([&](const LeaderboardResult&) { ++results; });
    // Drops the sign-in lines, so the count below covers the three calls alone.
    capture.Clear();
    login.UpdateDisplayName("Alice");
    login.SendLeaderboard(1, 5.0f);
    login.GetLeaderboard(1);
    EXPECT_EQ(results, 0);
    ASSERT_EQ(capture.Lines().size(), 1u);  // only "Update displayName : Alice"
    session.GetRuntime().StepFrame();
    // One submission and one board; a single frame delivers both, and the rename's answer.
    EXPECT_EQ(results, 2);
    EXPECT_TRUE(capture.Has(log::Level::Info, "Update display name success : Alice"));
}

TEST_F(BackendLoginLocalTest, SeveralDevicesRankBestFirstAndKeepTheirBest) {
    Play("device-a", "Alice", {{1, 12.5f}, {2, 30.0f}});
    Play("device-b", "Bob", {{1, 10.25f}});
    Play("device-c", "Carol", {{1, 11.0f}, {2, 20.0f}});
    Play("device-a", "Alice", {{1, 9.5f}});  // better: replaces her best
    Play("device-b", "Bob", {{1, 50.0f}});   // worse: her best stays

    OnlineSession viewer(Device("device-d"));
    ASSERT_TRUE(viewer.SignIn());
    auto one = Fetch(viewer, 1);
    // Five times were sent for this stage by three players, who get one entry each; the viewer has
    // sent none and is not listed.
    ASSERT_EQ(one.size(), 3u);
    EXPECT_EQ(one[0].displayName, "Alice");
    // Times are ranked as hundredths with the sign turned, so that a higher value is better: 9.5 s
    // gives -950 and beats the -1025 of 10.25 s. Bob's later 50 s would be -5000 and does not
    // replace his entry.
    EXPECT_EQ(one[0].value, -950);
    EXPECT_EQ(one[1].displayName, "Bob");
    EXPECT_EQ(one[1].value, -1025);
    EXPECT_EQ(one[2].displayName, "Carol");
    EXPECT_EQ(one[2].value, -1100);
    EXPECT_EQ(one[0].profile.locations.at(0).countryCode, std::optional<std::string>("JP"));
    auto two = Fetch(viewer, 2);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[0].displayName, "Carol");
    EXPECT_EQ(two[1].displayName, "Alice");
    // A stage nobody has played still gets an answer, with no entries.
    EXPECT_TRUE(Fetch(viewer, 3).empty());
    EXPECT_TRUE(capture.Has(log::Level::Info, "OnGetLeaderboard success"));
}

}  // namespace
}  // namespace kl
