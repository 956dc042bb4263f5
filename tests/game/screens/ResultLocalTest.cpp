// The result screen over the local backend: a cleared run's time joins the times that other
// devices submitted, and the stage's leaderboard ranks them by time, page by page, each row
// with its country's flag.
#include "engine/store/DataDirectory.h"
#include "game/online/OnlineServices.h"
#include "sdk/backend/LocalGameBackend.h"
#include "tests/game/screens/ResultFixture.h"
#include "tests/game/screens/SeededLeaderboard.h"

#include <algorithm>

namespace kl {
namespace {

namespace fs = std::filesystem;

// Runs the result screen against a real local backend, from sign-in through submission to the
// ranked pages. Each test gets a folder named after it, emptied first, which holds both the seeded
// database and the player's store. The order matters: the leaderboard is seeded, the services are
// joined to the run time, the scene is loaded, and the screen opens once a player id is there.
class ResultLocalTest : public testing::Test {
protected:
    ResultLocalTest() {
        folder = DataDirectory() / testing::UnitTest::GetInstance()->current_test_info()->name();
        // Rows left by an earlier run would change the counts and ranks, so the folder starts
        // empty.
        fs::remove_all(folder);
        fs::create_directories(folder);
    }

    fs::path folder;
    log::Capture capture;
};

TEST_F(ResultLocalTest, ADevicesTimeRanksAmongTheOthersWithTheirFlagsTenToAPage) {
    SeedLeaderboard(folder, 1, TwelvePlayers());

    Runtime runtime({Display::Headless, 540, 960}, folder / "me.store.json");
    OnlineServices online(runtime, OnlineParts{std::make_unique<LocalGameBackend>(
                                                   LocalBackendSettings{folder / "backend.sqlite3", "FR", 0.0}),
                                               nullptr, std::string("device-me")});
    ResultUI& screen = LoadResultScene(runtime);
    // Gives up after 300 frames of 0.05 s, fifteen seconds in all, so a condition that is not met
    // fails the test instead of hanging it.
    auto stepUntil = [&](auto done) {
        for (int i = 0; i < 300 && !done(); ++i) runtime.StepFrame(0.05f);
        return done();
    };
    ASSERT_TRUE(stepUntil([] { return BackendLogin::Instance()->PlayerId().has_value(); }));

    screen.Open(1, true, 12.5f);
    // The page count stays 0 until a board has arrived, and even an empty board counts as one
    // page, so this waits for the answer itself.
    ASSERT_TRUE(stepUntil([&] { return screen.TotalPage() > 0; }));
    // Twelve seeded times and the player's own make 13 rows, which at ten to a page need two
    // pages.
    EXPECT_EQ(screen.LeaderboardInfos().size(), 13u);
    EXPECT_EQ(screen.TotalPage(), 2);

    // Fastest first; the player's own time among the others.
    std::vector<float> times;
    for (auto& info : screen.LeaderboardInfos()) times.push_back(info.Time());
    EXPECT_TRUE(std::is_sorted(times.begin(), times.end()));
    const std::string& me = BackendLogin::Instance()->PlayerDisplayName();
    auto mine = std::find_if(screen.LeaderboardInfos().begin(), screen.LeaderboardInfos().end(),
                             [&](auto& info) { return info.Name() == me; });
    ASSERT_NE(mine, screen.LeaderboardInfos().end());
    EXPECT_FLOAT_EQ(mine->Time(), 12.5f);
    EXPECT_EQ(mine->Zone(), "FR");

    auto items = screen.ShownItems();
    ASSERT_EQ(items.size(), 10u);
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        LeaderboardItem& item = *items[i];
        EXPECT_EQ(item.Index()->Text(), std::to_string(i + 1));
        EXPECT_EQ(item.Time()->Text(), ResultUI::FormatTime(times[i]));
        EXPECT_TRUE(item.CountryFlagImg()->GetNode().ActiveSelf());
        EXPECT_NE(item.CountryFlagImg()->GetSprite(), nullptr);
        // A row shows either the flag or the country code as text; with a sprite found, the text
        // is hidden.
        EXPECT_FALSE(item.Zone()->GetNode().ActiveSelf());
    }
    screen.OnClickNextPage();
    // Turning the page replaces the row views, so the list is fetched again; the old pointers
    // belong to the page left behind. Ranks carry on from the first page: 13 rows less ten leave
    // 11 to 13.
    items = screen.ShownItems();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0]->Index()->Text(), "11");
    EXPECT_EQ(items[2]->Index()->Text(), "13");
}

}  // namespace
}  // namespace kl
