// The stage-select screen of the shipped scene: pages of pooled stage buttons, the star
// counter, and progress read back from the store, with damaged values kept in range.
#include "engine/content/ApplyFields.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/screens/StarCountDefinition.h"
#include "game/screens/TitleUI.h"
#include "tests/app/GameFlowFixture.h"

namespace kl {
namespace {

class StageSelectPagesTest : public GameFlowFixture {
protected:
    std::string LabelOf(std::string_view node) { return Named(node).Get<Label>()->Text(); }
    // The stage numbers the page's active buttons show, in pool order.
    std::vector<int> PageStages() {
        // Buttons beyond the page's stages stay in the pool but are inactive, so they are left
        // out; the order tells whether the stages were dealt out in sequence.
        std::vector<int> stages;
        for (StageItem* item : Select().StageItems())
            if (item->GetNode().ActiveSelf()) stages.push_back(item->StageIndex());
        return stages;
    }
    static std::vector<int> Range(int first, int last) {
        std::vector<int> stages;
        for (int n = first; n <= last; ++n) stages.push_back(n);
        return stages;
    }
    bool Arrow(std::string_view node) { return Named(node).Get<Button>()->IsInteractable(); }
    // Sets the stage count through the hook that runs before the first frame, so the screen starts
    // with this number instead of the one in the shipped scene.
    void WithStages(int total) {
        LaunchToStageSelect([total](Runtime& game) {
            content::ApplyFields(*game.GetScene().FindFirst<StageSelectUI>(), {{"totalStages", total}});
        });
    }
};

struct Paging {
    int totalStages;
    std::vector<int> secondPage;
};

// The table supplies the stage count and the expected second page; the first page and the "of 2"
// label are the same for each entry.
class StageSelectPaging : public StageSelectPagesTest, public testing::WithParamInterface<Paging> {};

TEST_P(StageSelectPaging, ThirtyToAPageWithTheArrowsAtTheEnds) {
    WithStages(GetParam().totalStages);
    EXPECT_EQ(Select().StageItems().size(), 30u);
    EXPECT_EQ(PageStages(), Range(1, 30));
    EXPECT_EQ(LabelOf("stageSelectPageNode"), "1 / 2");
    EXPECT_FALSE(Arrow("stageSelectPrev"));
    EXPECT_TRUE(Arrow("stageSelectNext"));

    Click("stageSelectNext");
    // With 45 stages the second page uses 15 of the 30 buttons, and the other 15 must have been
    // switched off.
    EXPECT_EQ(PageStages(), GetParam().secondPage);
    EXPECT_EQ(LabelOf("stageSelectPageNode"), "2 / 2");
    EXPECT_TRUE(Arrow("stageSelectPrev"));
    EXPECT_FALSE(Arrow("stageSelectNext"));
    EXPECT_EQ(Select().StageItems().size(), 30u) << "paging makes no buttons";

    // The next arrow is disabled on the last page and a click would do nothing, so the handler is
    // called directly to test its own limit.
    Select().OnClickNextPage();  // past the end: the page stays
    EXPECT_EQ(LabelOf("stageSelectPageNode"), "2 / 2");
    Click("stageSelectPrev");
    EXPECT_EQ(PageStages(), Range(1, 30));
}

// 60 stages fill two pages exactly; 45 leave a part page, which needs the page count rounded up
// from 1.5 to 2.
INSTANTIATE_TEST_SUITE_P(Table, StageSelectPaging,
                         testing::Values(Paging{60, {31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45,
                                                     46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60}},
                                         Paging{45, {31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45}}));

TEST_F(StageSelectPagesTest, TheShippedSixtyStagesFillTwoPagesAndOnlyTheFirstIsPlayable) {
    LaunchToStageSelect();
    EXPECT_EQ(Select().TotalStage(), 60);
    EXPECT_EQ(PageStages(), Range(1, 30));
    EXPECT_EQ(LabelOf("stageSelectPageNode"), "1 / 2");
    EXPECT_FALSE(Arrow("stageSelectPrev"));
    EXPECT_TRUE(Arrow("stageSelectNext"));
    EXPECT_TRUE(ItemOf(1)->GetButton()->IsInteractable());
    EXPECT_FALSE(ItemOf(2)->GetButton()->IsInteractable());
    EXPECT_EQ(LabelOf("stageSelectStarCountNode"), "0/2");
    for (const auto& line : capture.Lines()) EXPECT_NE(line.level, log::Level::Error) << line.text;
}

TEST_F(StageSelectPagesTest, ALockedButtonCannotBeClickedAndShowsItsNumberWithoutStars) {
    LaunchToStageSelect();
    int entered = 0;
    Select().EnterStageCallback.Add([&](int) { ++entered; });
    StageItem* locked = ItemOf(3);
    ClickStage(3);
    Frames(2);
    EXPECT_EQ(entered, 0);
    // Both halves must be false: the select screen is still up, and the loading overlay has not
    // started to catch input.
    EXPECT_FALSE(Hidden(Select()) || Loading().Group()->BlocksInput());
    // The search starts at this button's node because the pooled buttons share the same child
    // names; a search of the whole scene would return the first one found.
    EXPECT_EQ(Named(locked->GetNode(), "itemNumberNode")->Get<Label>()->Text(), "3");
    for (const char* star : {"itemStarNode1", "itemStarNode2", "itemStarNode3"})
        EXPECT_FALSE(Named(locked->GetNode(), star)->Get<Image>()->Enabled());
}

// Values no game would have written: every one is logged by its key and kept in range.
TEST_F(StageSelectPagesTest, DamagedProgressInTheStoreIsClampedAndLoggedByKey) {
    // The values go into the store before the first frame, so the screen reads them as if an
    // earlier run had left them.
    Launch([](Runtime& game) {
        Store& store = game.GetStore();
        store.SetInt(StageSelectUI::CompletedStageKey, 99);
        store.SetInt("StageStar_1", 7);
        store.SetInt("StageStar_2", -4);
        store.SetString("StageStar_3", "three");
    });
    // 99 is cut to the 60 stages there are. Of the star counts, 7 becomes 3, -4 becomes 0, and the
    // text, which is no number, counts as 0.
    EXPECT_EQ(Select().HighestCompletedStage(), 60);
    EXPECT_EQ(Select().StageStars(1), 3);
    EXPECT_EQ(Select().StageStars(2), 0);
    EXPECT_EQ(Select().StageStars(3), 0);
    for (const char* key : {"HIGHEST_COMPLETED_STAGE", "StageStar_1", "StageStar_2", "StageStar_3"}) {
        bool logged = false;
        // The key is searched for with its quotes, so a warning about "StageStar_10" could not
        // pass for one about "StageStar_1".
        for (const auto& line : capture.Lines())
            logged |= line.level == log::Level::Warn && line.text.find(std::string("\"") + key + "\"") != std::string::npos;
        EXPECT_TRUE(logged) << key;
    }
}

TEST_F(StageSelectPagesTest, WithNothingLockedOnThePageTheCounterLooksToTheNextLockedStage) {
    LaunchToStageSelect([](Runtime& game) {
        content::ApplyFields(*game.GetScene().FindFirst<StageSelectUI>(), {{"stageCountperPage", 2}});
    });
    EXPECT_EQ(PageStages(), Range(1, 2));
    EXPECT_EQ(LabelOf("stageSelectStarCountNode"), "0/2") << "stage 3, past the page, is the next to unlock";
}

TEST_F(StageSelectPagesTest, WithEveryStageUnlockedTheCounterShowsTheLastStagesThreshold) {
    Launch([](Runtime& game) {
        // Only stars are written and no completed stage, so the unlocking checked below rests on
        // the star total alone: 60 stages at 3 stars make 180.
        for (int n = 1; n <= 60; ++n) game.GetStore().SetInt(StageSelectUI::StageStarKey(n), 3);
    });
    Seconds(2);
    ClickPixel(kTitleStart);
    Seconds(2);
    // Stops at 30 because ItemOf finds only the active buttons of the page in view and returns
    // null for other stages.
    for (int n = 1; n <= 30; ++n) EXPECT_TRUE(ItemOf(n)->GetButton()->IsInteractable()) << n;
    EXPECT_EQ(LabelOf("stageSelectStarCountNode"), "180/118") << "stage 60 asks for 118 stars";
}

TEST_F(StageSelectPagesTest, OpensWithAFadeThatTakesNoPointerAndHoldsThePointerAfterAClose) {
    Launch();
    Select().Open(false);
    EXPECT_FLOAT_EQ(Select().Group()->Alpha(), 0);
    EXPECT_FALSE(Select().Group()->BlocksInput()) << "no clicks during the fade";
    // The fade is caught in the middle: after 0.2 s the alpha lies strictly between 0 and 1, and
    // 0.3 s later it is complete and the screen takes input.
    Seconds(0.2f);
    EXPECT_GT(Select().Group()->Alpha(), 0);
    EXPECT_LT(Select().Group()->Alpha(), 1);
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(Select().Group()->Alpha(), 1);
    EXPECT_TRUE(Select().Group()->BlocksInput());

    // Closing drops the alpha to 0 at once, but the input block lasts somewhat longer. Until it
    // ends, the fixture's Hidden is still false for this screen.
    Select().Close();
    EXPECT_FLOAT_EQ(Select().Group()->Alpha(), 0);
    EXPECT_TRUE(Select().Group()->BlocksInput()) << "the hidden screen still catches the pointer";
    Seconds(0.5f);
    EXPECT_FALSE(Select().Group()->BlocksInput());
}

TEST_F(StageSelectPagesTest, TheReturnButtonLeadsBackToTheTitle) {
    LaunchToStageSelect();
    Click("stageSelectBack");
    // The wait lets the closed screen give up its input block, which Hidden requires, and the
    // title finish opening.
    Seconds(1);
    EXPECT_TRUE(Hidden(Select()));
    EXPECT_TRUE(Shown(Find<TitleUI>()));
}

TEST(StarCountDefinitionTest, AStageTheTableDoesNotHoldStaysLocked) {
    // The table is indexed by stage number from 0, so these three entries reach up to stage 2,
    // which asks for 2 stars. Stage 3 lies past the end and -1 before the start; both must give
    // the no-threshold value instead of reading outside the table.
    StarCountDefinition definition({0, 0, 2}, 30);
    EXPECT_EQ(definition.GetStarCountThreshould(2), 2);
    EXPECT_EQ(definition.GetStarCountThreshould(3), StarCountDefinition::kNoThreshold);
    EXPECT_EQ(definition.GetStarCountThreshould(-1), StarCountDefinition::kNoThreshold);
    // The second argument is a period: 30 and 60 are multiples of it, 31 is not.
    EXPECT_TRUE(definition.IsSpecial(30));
    EXPECT_TRUE(definition.IsSpecial(60));
    EXPECT_FALSE(definition.IsSpecial(31));
    EXPECT_FALSE(StarCountDefinition({}, 0).IsSpecial(30)) << "a period of 0 marks none";
}

}  // namespace
}  // namespace kl
