// The loading overlay on the test screen: its fades, how a new one cuts the running one
// short, and the pointer blocked from the start of loading to the end of the fade-out.
#include "engine/tween/Ease.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScreenGroup.h"
#include "game/screens/LoadingUI.h"
#include "tests/game/screens/ScreensFixture.h"

namespace kl {
namespace {

constexpr float kFrame = 0.025f;  // ten frames a fade

class LoadingUITest : public ScreensFixture {
protected:
    LoadingUITest() {
        // The overlay starts hidden through a fade of its own: let it finish.
        runtime.StepFrames(12, kFrame);
        overlay().OnOpen.Add([this] { ++opens; });
        overlay().OnClose.Add([this] { ++closes; });
        NodeNamed("play").Get<Button>()->OnClick.Add([this] { ++plays; });
    }
    LoadingUI& overlay() { return Find<LoadingUI>(); }
    ScreenGroup& Group() { return *overlay().Group(); }
    StageLoadProbe& Loader() { return Find<StageLoadProbe>(); }
    void Frames(int count) { runtime.StepFrames(count, kFrame); }
    // Clicks the play button under the overlay; true when the click went through.
    bool PlayClickGoesThrough() {
        int before = plays;
        test_input::PushClick(ScreenPoint(kPlay));
        runtime.StepFrame(kFrame);
        return plays > before;
    }

    int opens = 0, closes = 0, plays = 0;
};

TEST_F(LoadingUITest, OneLoadFadesInAndOutWithThePointerBlockedThroughout) {
    EXPECT_EQ(Group().Alpha(), 0);
    EXPECT_TRUE(PlayClickGoesThrough());

    Loader().StartLoading();
    EXPECT_TRUE(Group().BlocksInput());  // at once
    EXPECT_FALSE(PlayClickGoesThrough());
    Frames(4);  // 0.125 s in, with the click's frame: halfway, on the default ease
    EXPECT_NEAR(Group().Alpha(), ApplyEase(kDefaultEase, 0.5f), 1e-4f);
    EXPECT_EQ(opens, 0);
    EXPECT_FALSE(Group().Interactable());
    Frames(5);
    EXPECT_EQ(Group().Alpha(), 1);
    EXPECT_EQ(opens, 0);  // the routine hears of the finished fade in the next frame
    Frames(1);
    EXPECT_EQ(opens, 1);
    EXPECT_TRUE(Group().Interactable());

    Loader().EndLoading();
    Frames(5);
    EXPECT_LT(Group().Alpha(), 1);
    EXPECT_FALSE(PlayClickGoesThrough());  // still blocked while it fades out
    EXPECT_EQ(closes, 0);
    Frames(5);
    EXPECT_EQ(Group().Alpha(), 0);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(Group().BlocksInput());
    EXPECT_TRUE(PlayClickGoesThrough());
}

TEST_F(LoadingUITest, ClosingDuringTheFadeInJumpsToShownAndNeverRaisesOpen) {
    Loader().StartLoading();
    Frames(3);
    Loader().EndLoading();
    EXPECT_EQ(Group().Alpha(), 1);  // the fade-in completed at once
    Frames(1);
    EXPECT_LT(Group().Alpha(), 1);
    Frames(10);
    EXPECT_EQ(opens, 0);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(Group().Alpha(), 0);
    EXPECT_FALSE(Group().BlocksInput());
}

TEST_F(LoadingUITest, OpeningDuringTheFadeOutJumpsToHiddenBlocksAndFadesInAgain) {
    Loader().StartLoading();
    Frames(11);
    Loader().EndLoading();
    Frames(3);
    Loader().StartLoading();
    EXPECT_EQ(Group().Alpha(), 0);
    EXPECT_TRUE(Group().BlocksInput());
    EXPECT_EQ(closes, 0);
    Frames(11);
    EXPECT_EQ(Group().Alpha(), 1);
    EXPECT_EQ(opens, 2);
}

TEST_F(LoadingUITest, OpeningWhileShownFadesFromOneToOneAndRaisesOpenAgain) {
    overlay().Open();
    Frames(11);
    overlay().Open();
    Frames(5);
    EXPECT_EQ(Group().Alpha(), 1);
    EXPECT_EQ(opens, 1);
    Frames(6);
    EXPECT_EQ(opens, 2);
    // And closing while hidden, likewise, once it is hidden.
    overlay().Close();
    Frames(11);
    overlay().Close();
    Frames(11);
    EXPECT_EQ(closes, 2);
    EXPECT_EQ(Group().Alpha(), 0);
}

}  // namespace
}  // namespace kl
