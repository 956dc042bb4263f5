// The yes/no dialog and its buttons on the test screen, pressed through real mouse events.
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScreenGroup.h"
#include "game/screens/SystemUI.h"
#include "tests/game/screens/ScreensFixture.h"

#include <string>
#include <vector>

namespace kl {
namespace {

// Drives the yes/no dialog by asking a question in code, clicking at canvas points and then
// reading the result from the scene. Two separate states are watched: the screen's group (alpha
// and input blocking) and the panel node's active flag, which change at different moments of an
// answer. Click steps a frame itself, so its effects can be checked as soon as it returns.
class SystemUITest : public ScreensFixture {
protected:
    SystemUI& Dialog() { return *SystemUI::Instance(); }
    Node& Panel() { return NodeNamed("dialogPanel"); }
    std::string Title() { return NodeNamed("dialogTitleNode").Get<Label>()->Text(); }
    // Both conditions must hold, so a half-faded group or one that lets input through counts as
    // not open.
    bool ScreenOpen() { return Dialog().Group()->Alpha() == 1 && Dialog().Group()->BlocksInput(); }
};

TEST_F(SystemUITest, AnAnswerClosesTheScreenRunsItsReactionThenHidesThePanel) {
    std::vector<std::string> seen;
    Dialog().OpenDialogYesNoButton(
        "Leave a review?",
        [&] { seen.push_back(std::string("yes, open ") + (ScreenOpen() ? "1" : "0") + ", panel " +
                             (Panel().ActiveSelf() ? "1" : "0")); },
        [&] { seen.push_back("no"); });
    runtime.StepFrame();
    EXPECT_TRUE(ScreenOpen());
    EXPECT_TRUE(Panel().ActiveSelf());
    EXPECT_EQ(Title(), "Leave a review?");

    Click(kYes);
    EXPECT_EQ(seen, (std::vector<std::string>{"yes, open 0, panel 1"}));
    EXPECT_FALSE(Panel().ActiveSelf());
    EXPECT_FALSE(ScreenOpen());
    EXPECT_EQ(SoundsPlaying(), (std::vector<std::string>{"click"}));
}

TEST_F(SystemUITest, ASecondQuestionReplacesTheTextAndBothReactions) {
    std::vector<std::string> seen;
    Dialog().OpenDialogYesNoButton("first", [&] { seen.push_back("first yes"); }, [&] { seen.push_back("first no"); });
    // Asking again without an answer discards the first question: neither of its reactions runs,
    // and the press on No reaches "second no" alone.
    Dialog().OpenDialogYesNoButton("second", [&] { seen.push_back("second yes"); }, [&] { seen.push_back("second no"); });
    runtime.StepFrame();
    EXPECT_EQ(Title(), "second");
    Click(kNo);
    EXPECT_EQ(seen, (std::vector<std::string>{"second no"}));
    // The reactions stay after a press until the next question.
    Dialog().OnClickDialogYesNoButtonNo();
    // The handler is called directly, with no mouse event, and runs the stored reaction a second
    // time, so answering does not clear it.
    EXPECT_EQ(seen, (std::vector<std::string>{"second no", "second no"}));
}

TEST_F(SystemUITest, YesWithoutAReactionOnlyClosesAndHides) {
    Dialog().OpenDialogYesNoButton("nothing to do", nullptr, nullptr);
    runtime.StepFrame();
    Click(kYes);
    EXPECT_FALSE(ScreenOpen());
    EXPECT_FALSE(Panel().ActiveSelf());
}

// The panel is normally hidden after the reaction, which would also hide a question asked from
// inside it. This pins the exception: the new text, panel and open group all survive the press
// that caused them.
TEST_F(SystemUITest, AReactionThatAsksAgainLeavesTheNewQuestionUp) {
    std::vector<std::string> seen;
    Dialog().OpenDialogYesNoButton(
        "Sure?",
        [&] { Dialog().OpenDialogYesNoButton("Really sure?", [&] { seen.push_back("really"); }, nullptr); },
        nullptr);
    runtime.StepFrame();
    Click(kYes);
    EXPECT_TRUE(ScreenOpen());
    EXPECT_TRUE(Panel().ActiveSelf());
    EXPECT_EQ(Title(), "Really sure?");
    // And it can still be answered.
    Click(kYes);
    // A single "really" shows that the first press did not also answer the second question.
    EXPECT_EQ(seen, (std::vector<std::string>{"really"}));
    EXPECT_FALSE(Panel().ActiveSelf());
}

TEST_F(SystemUITest, AClickOnADisabledButtonSoundsButDoesNotAct) {
    int yes = 0;
    Dialog().OpenDialogYesNoButton("Locked?", [&] { ++yes; }, nullptr);
    NodeNamed("yes").Get<Button>()->SetInteractable(false);
    runtime.StepFrame();
    Click(kYes);
    EXPECT_EQ(yes, 0);
    EXPECT_TRUE(ScreenOpen());
    EXPECT_EQ(SoundsPlaying(), (std::vector<std::string>{"click"}));
}

TEST_F(SystemUITest, AClickUnderTheOpenDialogNeverReachesTheScreenBelow) {
    int plays = 0;
    NodeNamed("play").Get<Button>()->OnClick.Add([&] { ++plays; });
    // With the dialog closed this click lands, which proves kPlay hits the button; otherwise the
    // unchanged count below would mean nothing.
    Click(kPlay);
    EXPECT_EQ(plays, 1);
    Dialog().OpenDialogYesNoButton("Blocking?", nullptr, nullptr);
    runtime.StepFrame();
    Click(kPlay);
    EXPECT_EQ(plays, 1);
    // Unlike a disabled button, which still sounds, a covered one gets no click at all, so no
    // second clip starts.
    EXPECT_EQ(SoundsPlaying(), (std::vector<std::string>{"click"}));  // the first click only
}

TEST_F(SystemUITest, OpenAndCloseRaiseTheirEventsEveryTimeBeforeTheGroupChanges) {
    std::vector<float> alphaSeenOnOpen;
    int closes = 0;
    Dialog().OnOpen.Add([&] { alphaSeenOnOpen.push_back(Dialog().Group()->Alpha()); });
    Dialog().OnClose.Add([&] { ++closes; });
    Dialog().Open();
    Dialog().Open();
    // The listener reads the alpha before Open changes it: 0 on the first call, 1 on the second
    // because the screen is already open. Two entries also show that a repeated Open still raises
    // its event.
    EXPECT_EQ(alphaSeenOnOpen, (std::vector<float>{0, 1}));
    EXPECT_TRUE(ScreenOpen());
    EXPECT_TRUE(Dialog().Group()->Interactable());
    Dialog().Close();
    Dialog().Close();
    EXPECT_EQ(closes, 2);
    EXPECT_FALSE(ScreenOpen());
    EXPECT_FALSE(Dialog().Group()->Interactable());
}

}  // namespace
}  // namespace kl
