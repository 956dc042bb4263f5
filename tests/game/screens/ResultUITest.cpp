// The result screen of the game's scene: the outcome it shows, the submission and the one
// time budget of its leaderboard waits, the pages of rows with their flags, its panel toggle
// and the three ways on, driven by clicks as a player makes them.
#include "engine/assets/Assets.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScreenGroup.h"
#include "engine/ui/SpriteAtlas.h"
#include "tests/game/screens/ResultFixture.h"

#include <cmath>
#include <limits>

namespace kl {
namespace {

// Opens the result screen with chosen outcomes and checks its labels, its panels, its backend
// requests and the order of its calls. The tests play the backend by hand: a request waits in the
// recording client until a test answers it, which lets answers come early, late or for the wrong
// stage. Time moves in frames of 0.1 s, and the waits and the delayed close are measured in game
// time. Calls to the neighbouring screens and the screen's own events land in one journal, so
// their order can be compared.
class ResultUITest : public ResultFixture {
protected:
    std::vector<Image*> Stars() {
        return {NodeNamed("resultStar1").Get<Image>(), NodeNamed("resultStar2").Get<Image>(),
                NodeNamed("resultStar3").Get<Image>()};
    }
    // "full" or "empty" for each star slot.
    std::vector<std::string> StarLook() {
        // Stars are told apart by sprite identity, not by pixels, so this must load the same path
        // that the screen uses for a full star.
        auto full = runtime.GetAssets().Load<Sprite>("sprites/ui/star-full.svg");
        std::vector<std::string> look;
        for (Image* star : Stars()) look.push_back(star->GetSprite() == full ? "full" : "empty");
        return look;
    }
    Button& NextButton() { return *NodeNamed("resultNext").Get<Button>(); }
    ScreenGroup& Group() { return *screen->Group(); }
};

TEST_F(ResultUITest, StartsHidden) {
    EXPECT_EQ(Group().Alpha(), 0);
    EXPECT_FALSE(Group().BlocksInput());
    EXPECT_FALSE(Shown("resultLoading"));
}

TEST_F(ResultUITest, FailedRunShowsFailedWithoutTimeOrStarsAndStillFetchesTheBoard) {
    probe->stars = 3;  // a failed run shows none, whatever the in-game screen counted
    Open(4, false, 7.25f);
    EXPECT_EQ(SoundsPlaying(), (std::vector<std::string>{"fail", "result"}));
    EXPECT_EQ(Group().Alpha(), 1);
    EXPECT_TRUE(Group().BlocksInput());
    EXPECT_EQ(LabelOf("resultStage").Text(), "Stage - 4");
    EXPECT_EQ(LabelOf("resultOutcome").Text(), "FAILED");
    EXPECT_FALSE(LabelOf("resultTime").Enabled());
    // The time is written even for a failed run; it is the disabled label that hides it.
    EXPECT_EQ(LabelOf("resultTime").Text(), "7.25");
    EXPECT_EQ(StarLook(), (std::vector<std::string>{"empty", "empty", "empty"}));
    EXPECT_FALSE(Shown("resultNext"));
    // After a failure the stage flow is not even asked whether a next stage is available.
    EXPECT_EQ(probe->nextAsked, 0);
    EXPECT_EQ(PageLine(), "0 / 0");

    // A failed run submits nothing, so there is no confirmation to wait for and the board is
    // requested within two frames.
    Frames(2);
    EXPECT_TRUE(client.statistics.empty());
    EXPECT_FALSE(Shown("resultLoading"));
    ASSERT_EQ(client.leaderboards.size(), 1u);
    EXPECT_EQ(client.leaderboards[0].request.statisticName, "StageCompletionTime_4");
    AnswerLeaderboard(Board(3));
    EXPECT_EQ(PageLine(), "1 / 1");
    EXPECT_EQ(Ranks(), RankRange(1, 3));
    EXPECT_FALSE(Shown("resultLoading"));
}

TEST_F(ResultUITest, ClearedRunShowsClearTimeAndStarsAndSubmitsTheTime) {
    probe->stars = 2;
    Open(3, true, 12.5f);
    EXPECT_EQ(SoundsPlaying(), (std::vector<std::string>{"clear", "result"}));
    EXPECT_EQ(LabelOf("resultStage").Text(), "Stage - 3");
    EXPECT_EQ(LabelOf("resultOutcome").Text(), "CLEAR");
    EXPECT_TRUE(LabelOf("resultTime").Enabled());
    EXPECT_EQ(LabelOf("resultTime").Text(), "12.50");
    // Slots fill from the left: two stars give full, full, empty.
    EXPECT_EQ(StarLook(), (std::vector<std::string>{"full", "full", "empty"}));
    EXPECT_TRUE(Shown("resultNext"));
    EXPECT_TRUE(NextButton().IsInteractable());
    EXPECT_TRUE(Shown("resultLoading"));
    ASSERT_EQ(client.statistics.size(), 1u);
    ASSERT_EQ(client.statistics[0].request.statistics.size(), 1u);
    EXPECT_EQ(client.statistics[0].request.statistics[0].name, "StageCompletionTime_3");
    // Times travel as negated hundredths of a second: 12.5 s becomes -1250. A faster run therefore
    // has the larger value, as -1000 is above -1250.
    EXPECT_EQ(client.statistics[0].request.statistics[0].value, -1250);
}

// A cleared run keeps the button in view and disables it, whereas a failed run hides it.
TEST_F(ResultUITest, NextButtonOfTheLastOrALockedStageIsShownButCannotBePressed) {
    probe->nextAvailable = false;
    Open(60, true, 30);
    EXPECT_TRUE(Shown("resultNext"));
    EXPECT_FALSE(NextButton().IsInteractable());
    EXPECT_EQ(probe->nextAsked, 1);
    Click(kNextStage);
    EXPECT_TRUE(probe->journal.empty());
}

TEST_F(ResultUITest, ATimeThatCannotBeARunShowsAsTheLongestAndIsNeverSubmitted) {
    // Both ends are outside the valid range: 0 and 999 are refused like the values beyond them.
    // NaN needs its own turn because every ordered comparison with it is false.
    for (float time : {0.0f, -3.0f, 999.0f, 1500.0f, std::numeric_limits<float>::quiet_NaN(),
                       std::numeric_limits<float>::infinity()}) {
        SCOPED_TRACE(time);
        client.statistics.clear();
        client.leaderboards.clear();
        Open(2, true, time);
        EXPECT_EQ(LabelOf("resultTime").Text(), "999.00");
        EXPECT_EQ(screen->PlayerTimerTime(), 999);
        // Seven seconds outlast the budget and the pause after it, so a late request would have
        // shown up by now.
        UntilOpenFor(7);
        EXPECT_TRUE(client.statistics.empty());
        EXPECT_TRUE(client.leaderboards.empty());
        EXPECT_EQ(PageLine(), "0 / 0");
        // Closes the screen so that the next value starts from a fresh opening.
        Click(kStageSelect);
    }
}

TEST_F(ResultUITest, TimesInsideTheRangePassUnchanged) {
    EXPECT_EQ(ResultUI::ClampTime(0.01f), 0.01f);
    EXPECT_EQ(ResultUI::ClampTime(998.99f), 998.99f);
    EXPECT_EQ(ResultUI::FormatTime(998.99f), "998.99");
    // FormatTime does not clamp: 0 reads "0.00" here, while opening the screen with 0 shows
    // "999.00" because the time passes through ClampTime first.
    EXPECT_EQ(ResultUI::FormatTime(0), "0.00");
}

TEST_F(ResultUITest, ASubmissionNeverConfirmedKeepsTheIndicatorUpForTheBudgetAndThePause) {
    Open(2, true, 12.5f);
    // The budget is about five seconds and a pause of about one second follows the submission
    // wait, so the indicator is still up at 5.9 s and gone by 6.5 s.
    UntilOpenFor(5.9f);
    EXPECT_TRUE(Shown("resultLoading"));
    UntilOpenFor(6.5f);
    EXPECT_FALSE(Shown("resultLoading"));
    EXPECT_TRUE(client.leaderboards.empty());
    EXPECT_EQ(PageLine(), "0 / 0");
    // The count covers the submission and the leaderboard event, so 0 means that both waits have
    // taken their handlers off.
    EXPECT_EQ(BackendHandlers(), 0u);
    // Confirmed at last, long after its wait: nothing happens.
    client.statistics.at(0).succeed(StatisticsResult{});
    Frames(20);
    EXPECT_TRUE(client.leaderboards.empty());
}

TEST_F(ResultUITest, AConfirmationAfterFourAndAHalfSecondsLeavesNoBudgetForTheFetch) {
    Open(2, true, 12.5f);
    // The pause of about a second still follows this confirmation, so the fetch starts near 5.5 s,
    // when the five seconds are used up. The request goes out, but nobody listens for its answer.
    UntilOpenFor(4.5f);
    client.statistics.at(0).succeed(StatisticsResult{});
    UntilOpenFor(5.8f);
    ASSERT_EQ(client.leaderboards.size(), 1u);  // asked for, but its wait ended at once
    EXPECT_FALSE(Shown("resultLoading"));
    EXPECT_EQ(BackendHandlers(), 0u);
    AnswerLeaderboard(Board(5));
    Frames(2);
    EXPECT_EQ(PageLine(), "0 / 0");
    EXPECT_TRUE(Rows().empty());
    EXPECT_TRUE(screen->LeaderboardInfos().empty());
}

TEST_F(ResultUITest, APromptConfirmationFetchesWithinTheSameBudget) {
    OpenConfirmed(2, 12.5f);
    ASSERT_EQ(client.leaderboards.size(), 1u);
    EXPECT_TRUE(Shown("resultLoading"));
    // Just inside the budget, which runs from the opening and does not start again with the fetch.
    UntilOpenFor(4.9f);
    AnswerLeaderboard(Board(4));
    Frames(1);
    EXPECT_EQ(PageLine(), "1 / 1");
    EXPECT_EQ(Ranks(), RankRange(1, 4));
    EXPECT_FALSE(Shown("resultLoading"));
    EXPECT_EQ(BackendHandlers(), 0u);
}

TEST_F(ResultUITest, ABoardArrivingAfterTheBudgetChangesNothing) {
    OpenConfirmed(2, 12.5f);
    // Just past the budget. When the leaderboard wait runs out, no further pause keeps the
    // indicator up.
    UntilOpenFor(5.2f);
    EXPECT_FALSE(Shown("resultLoading"));
    AnswerLeaderboard(Board(4));
    EXPECT_EQ(PageLine(), "0 / 0");
    EXPECT_TRUE(Rows().empty());
}

TEST_F(ResultUITest, AnEmptyBoardIsOnePageWithoutRows) {
    OpenFailedWithRows(0);
    // "1 / 1" tells an empty board from one that has not arrived, which reads "0 / 0".
    EXPECT_EQ(PageLine(), "1 / 1");
    EXPECT_TRUE(Rows().empty());
}

TEST_F(ResultUITest, ThirtyRowsPageByTenWithinTheirThreePages) {
    OpenFailedWithRows(30);
    // The page buttons sit on the leaderboard panel, so it has to be showing before they can be
    // clicked.
    Click(kRanking);
    EXPECT_EQ(PageLine(), "1 / 3");
    EXPECT_EQ(Ranks(), RankRange(1, 10));
    // Going back from the first page changes nothing, and neither does going on from the last; the
    // pages do not wrap around.
    Click(kPrevPage);
    EXPECT_EQ(PageLine(), "1 / 3");
    EXPECT_EQ(Ranks(), RankRange(1, 10));
    Click(kNextPage);
    EXPECT_EQ(PageLine(), "2 / 3");
    EXPECT_EQ(Ranks(), RankRange(11, 20));
    Click(kNextPage);
    EXPECT_EQ(PageLine(), "3 / 3");
    EXPECT_EQ(Ranks(), RankRange(21, 30));
    Click(kNextPage);
    EXPECT_EQ(PageLine(), "3 / 3");
    EXPECT_EQ(Ranks(), RankRange(21, 30));
    Click(kPrevPage);
    EXPECT_EQ(PageLine(), "2 / 3");
    // The count of child nodes is checked after one more frame, so that the rows of the page left
    // behind have been removed.
    Frames(1);
    // One page of row views at a time: the page left behind is gone.
    EXPECT_EQ(NodeNamed("leaderboardRows").ChildCount(), 10);
}

TEST_F(ResultUITest, TwentyOneRowsLeaveRankTwentyOneAloneOnTheLastPage) {
    // The page count rounds up: 21 rows fill two pages of ten and start a third with one row.
    OpenFailedWithRows(21);
    Click(kRanking);
    EXPECT_EQ(PageLine(), "1 / 3");
    Click(kNextPage);
    Click(kNextPage);
    EXPECT_EQ(PageLine(), "3 / 3");
    EXPECT_EQ(Ranks(), RankRange(21, 21));
}

TEST_F(ResultUITest, PageButtonsBeforeAnyBoardChangeNothing) {
    Open(2, true, 12.5f);
    Click(kRanking);
    Click(kNextPage);
    Click(kPrevPage);
    EXPECT_EQ(PageLine(), "0 / 0");
    EXPECT_EQ(screen->CurrentPage(), 0);
    EXPECT_EQ(screen->TotalPage(), 0);
}

TEST_F(ResultUITest, TheToggleSwapsThePanelsAndTwoPressesReturn) {
    Open(2, false, 5);
    EXPECT_TRUE(Shown("resultPanel"));
    EXPECT_FALSE(Shown("leaderboardPanel"));
    Click(kRanking);
    EXPECT_FALSE(Shown("resultPanel"));
    EXPECT_TRUE(Shown("leaderboardPanel"));
    Click(kRankingBack);
    EXPECT_TRUE(Shown("resultPanel"));
    EXPECT_FALSE(Shown("leaderboardPanel"));
    // A new opening starts on the result panel.
    Click(kRanking);
    // Opened again without being closed, so it is the opening itself that puts the panels back.
    Open(2, false, 5);
    EXPECT_TRUE(Shown("resultPanel"));
    EXPECT_FALSE(Shown("leaderboardPanel"));
}

TEST_F(ResultUITest, RowsShowNameTimeAndTheFlagOfTheirCountry) {
    Open(2, false, 5);
    // Two frames let the request go out and the flag atlas load before the rows are built.
    Frames(2);
    LeaderboardResult board;
    // The values cover the edges of decoding: -99899 is 998.99 s, the last one inside the range.
    // The smallest int has no positive counterpart in an int, and 5000000 would be 50000 s, so
    // both show as the longest time.
    board.entries = {Entry("Amélie", -1234, "FR"), Entry("Zero", 0, "QX"), Entry("Nobody", -99899),
                     Entry("lower", -500, "fr"), Entry("Wrong", -600, "FRANCE"),
                     Entry("Overflow", std::numeric_limits<int>::min(), "JP"),
                     Entry("Positive", 5000000, "DE")};
    AnswerLeaderboard(board);
    auto rows = Rows();
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_EQ(rows[0].rank, "1");
    EXPECT_EQ(rows[0].name, "Amélie");
    EXPECT_EQ(rows[0].time, "12.34");
    EXPECT_TRUE(rows[0].flagShown);
    EXPECT_FALSE(rows[0].zoneShown);
    EXPECT_EQ(screen->ShownItems()[0]->CountryFlagImg()->GetSprite(),
              runtime.GetAssets().Load<SpriteAtlas>("atlases/flags.json")->Find("FR"));
    // No sprite for the code: the code as text.
    EXPECT_EQ(rows[1].time, "0.00");
    EXPECT_TRUE(rows[1].zoneShown);
    EXPECT_EQ(rows[1].zone, "QX");
    EXPECT_FALSE(rows[1].flagShown);
    // No country: an empty label and no flag.
    EXPECT_EQ(rows[2].time, "998.99");
    EXPECT_TRUE(rows[2].zoneShown);
    EXPECT_EQ(rows[2].zone, "");
    EXPECT_FALSE(rows[2].flagShown);
    // Found by the exact code only.
    EXPECT_EQ(rows[3].zone, "fr");
    EXPECT_FALSE(rows[3].flagShown);
    // Not a country code at all: left out, with a line saying so.
    EXPECT_EQ(rows[4].zone, "");
    EXPECT_TRUE(capture.HasContaining(log::Level::Warn, "\"FRANCE\""));
    // Values that no submitted time gives show as the longest time.
    EXPECT_EQ(rows[5].time, "999.00");
    EXPECT_TRUE(rows[5].flagShown);
    EXPECT_EQ(rows[6].time, "999.00");
}

TEST_F(ResultUITest, NamesFromTheBackendAreCutAndCleaned) {
    Open(2, false, 5);
    Frames(2);
    LeaderboardResult board;
    board.entries = {Entry(std::string(60, 'A'), -1000), Entry("Two\nLines\t!", -1100)};
    AnswerLeaderboard(board);
    auto rows = Rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].name, std::string(25, 'A'));
    // Control characters are removed and not replaced by spaces, so the words close up.
    EXPECT_EQ(rows[1].name, "TwoLines!");
}

TEST_F(ResultUITest, WithoutTheAtlasEveryRowShowsItsCode) {
    // The key is pointed at a missing file before the screen opens, so that its atlas load fails.
    runtime.GetAssets().Keys().Add(ResultUI::CountryFlagSpriteAtlasPath, "atlases/missing.json");
    OpenFailedWithRows(1);
    auto rows = Rows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].zone, "FR");
    EXPECT_TRUE(rows[0].zoneShown);
    EXPECT_FALSE(rows[0].flagShown);
}

TEST_F(ResultUITest, NextStageRaisesItsEventFirstStopsThePointerAndClosesAfter300Ms) {
    probe->stars = 1;
    Open(2, true, 12.5f);
    Click(kNextStage);
    EXPECT_EQ(probe->journal, (std::vector<std::string>{"OnClickNextStageCallback", "EnterNextStage"}));
    EXPECT_FALSE(Group().BlocksInput());
    EXPECT_EQ(Group().Alpha(), 1);  // still shown while the next stage loads
    // Just the pointer is shut out; the group stays interactable while the screen waits to close.
    EXPECT_TRUE(Group().Interactable());
    Click(kNextStage);  // the screen no longer takes the pointer
    EXPECT_EQ(probe->journal.size(), 2u);
    // Two frames, 0.2 s, have now passed since the click was handled, and the screen is still up.
    // Two more make 0.4 s, past the 300 ms.
    Frames(1);
    EXPECT_EQ(Group().Alpha(), 1);
    Frames(2);
    EXPECT_EQ(Group().Alpha(), 0);
    EXPECT_EQ(probe->journal.back(), "Close");
    EXPECT_EQ(probe->journal.size(), 3u);
}

TEST_F(ResultUITest, RestartRaisesItsEventFirstAndClosesAfter300Ms) {
    Open(2, false, 3);
    Click(kRestart);
    EXPECT_EQ(probe->journal, (std::vector<std::string>{"OnClickRestartCallback", "RestartStage"}));
    EXPECT_FALSE(Group().BlocksInput());
    Frames(2);
    EXPECT_EQ(Group().Alpha(), 1);
    Frames(2);
    EXPECT_EQ(probe->journal, (std::vector<std::string>{"OnClickRestartCallback", "RestartStage", "Close"}));
}

TEST_F(ResultUITest, ThePausedGameHoldsTheCloseAndTheBudget) {
    Open(2, true, 12.5f);
    runtime.GetClock().SetTimeScale(0);
    Click(kRestart);
    // Counts frames because UntilOpenFor waits for game time, which stands still here, and would
    // not return.
    Frames(100);
    EXPECT_EQ(Group().Alpha(), 1);
    EXPECT_TRUE(Shown("resultLoading"));  // ten seconds of real time, none of game time
    runtime.GetClock().SetTimeScale(1);
    // The delay resumes with the clock: 0.4 s of game time is enough for the 300 ms to run out.
    Frames(4);
    EXPECT_EQ(Group().Alpha(), 0);
}

TEST_F(ResultUITest, StageSelectRaisesItsEventThenClosesThenOpensTheStageSelectAtOnce) {
    Open(2, false, 3);
    Click(kStageSelect);
    // The close comes before the stage select opens and within the click's own frame, without the
    // 300 ms that the other two ways take.
    EXPECT_EQ(probe->journal,
              (std::vector<std::string>{"OnClickReturnStageSelectUI", "Close", "Open(skip)"}));
    EXPECT_EQ(Group().Alpha(), 0);
}

TEST_F(ResultUITest, ClosingWhileWaitingStopsEverythingAndLaterAnswersChangeNothing) {
    OpenConfirmed(2, 12.5f);
    ASSERT_EQ(client.leaderboards.size(), 1u);
    // The one handler left is the leaderboard's; the submission's was taken off when its
    // confirmation came.
    EXPECT_EQ(BackendHandlers(), 1u);
    // A weak pointer does not keep the atlas alive, so its expiry shows that the last owner has
    // let go.
    std::weak_ptr<SpriteAtlas> atlas = screen->FlagSpriteAtlas();
    EXPECT_FALSE(atlas.expired());
    Click(kStageSelect);
    EXPECT_FALSE(Shown("resultLoading"));
    EXPECT_EQ(BackendHandlers(), 0u);
    EXPECT_TRUE(atlas.expired());  // the screen's load released
    AnswerLeaderboard(Board(12));
    Frames(2);
    EXPECT_TRUE(Rows().empty());
    EXPECT_EQ(PageLine(), "0 / 0");
}

TEST_F(ResultUITest, AnEarlierOpeningsBoardOfAnotherStageIsNotTakenForThisOne) {
    Open(2, false, 3);
    Frames(2);
    Click(kStageSelect);
    Open(3, false, 4);
    Frames(2);
    // Closing does not withdraw the first request, so both are open. AnswerLeaderboard expects
    // exactly one, which is why the answers are given directly here.
    ASSERT_EQ(client.leaderboards.size(), 2u);
    LeaderboardResult late = Board(5);
    // Both answers reach the screen through the same login event, so the statistic's name is what
    // tells stage 2's board from stage 3's.
    late.statisticName = "StageCompletionTime_2";
    client.leaderboards[0].succeed(late);
    EXPECT_EQ(PageLine(), "0 / 0");
    EXPECT_TRUE(screen->LeaderboardInfos().empty());
    LeaderboardResult awaited = Board(2);
    awaited.statisticName = "StageCompletionTime_3";
    client.leaderboards[1].succeed(awaited);
    EXPECT_EQ(Ranks(), RankRange(1, 2));
}

TEST_F(ResultUITest, ClosingDestroysTheRowsAndKeepsThePageLine) {
    OpenFailedWithRows(12);
    Click(kRanking);
    Click(kStageSelect);
    Frames(1);
    EXPECT_EQ(NodeNamed("leaderboardRows").ChildCount(), 0);
    // Twelve rows made two pages, and the line still says so after the rows are gone.
    EXPECT_EQ(PageLine(), "1 / 2");
}

TEST_F(ResultUITest, ReopeningWithoutClosingRunsOneRoutineOnly) {
    Open(2, false, 3);
    Frames(2);
    Open(3, false, 4);
    Frames(2);
    ASSERT_EQ(client.leaderboards.size(), 2u);
    // Both openings sent a request, but the second replaced the first one's routine and handler,
    // so a board is taken in once.
    EXPECT_EQ(BackendLogin::Instance()->OnGetLeaderboardCallback.Count(), 1u);
    client.leaderboards[1].succeed(Board(3));
    EXPECT_EQ(Ranks(), RankRange(1, 3));
}

TEST_F(ResultUITest, ADestroyedScreenLeavesNoHandlerOnTheBackend) {
    OpenConfirmed(2, 12.5f);
    EXPECT_EQ(BackendHandlers(), 1u);
    std::weak_ptr<SpriteAtlas> atlas = screen->FlagSpriteAtlas();
    // Destroys the node without closing the screen first, so the clean-up has to come from the
    // destruction. The fixture's screen pointer must not be used after this.
    runtime.GetScene().Destroy(screen->GetNode());
    Frames(1);
    EXPECT_EQ(BackendHandlers(), 0u);
    EXPECT_TRUE(atlas.expired());
    AnswerLeaderboard(Board(3));  // finds nobody to tell
}

TEST(LeaderboardValue, DecodesHundredthsAndTakesImpossibleValuesAsTheLongestTime) {
    EXPECT_FLOAT_EQ(BackendLogin::DecodeTime(-1234), 12.34f);
    EXPECT_FLOAT_EQ(BackendLogin::DecodeTime(0), 0);
    EXPECT_FLOAT_EQ(BackendLogin::DecodeTime(-99899), 998.99f);
    // The sign is dropped in decoding, so 1234 and -1234 give the same time; it is the size of the
    // value that decides what is impossible.
    EXPECT_FLOAT_EQ(BackendLogin::DecodeTime(1234), 12.34f);
    EXPECT_FLOAT_EQ(BackendLogin::DecodeTime(std::numeric_limits<int>::min()), 999);
    EXPECT_FLOAT_EQ(BackendLogin::DecodeTime(std::numeric_limits<int>::max()), 999);
    // 99900 hundredths are exactly 999 s, the first value outside the range, one step beyond the
    // -99899 above.
    EXPECT_FLOAT_EQ(BackendLogin::DecodeTime(-99900), 999);
}

}  // namespace
}  // namespace kl
