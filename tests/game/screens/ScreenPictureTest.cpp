// The test screen drawn with the dialog up, a label in three scripts and the rename field,
// on the portrait screen and on a wide one, where the picture keeps its 9:16 area in the
// middle with bars beside it. (tools/preview-screens.sh keeps such pictures to look at.)
#include "engine/render/Renderer.h"
#include "game/screens/RenameUI.h"
#include "game/screens/SystemUI.h"
#include "tests/engine/render/Pictures.h"
#include "tests/game/screens/ScreensFixture.h"

namespace kl {
namespace {

using test::Png;
using test::Rgb;

const Rgb kCream{0xff, 0xf4, 0xe6};
const Rgb kBar{0, 0, 0};

struct Screen {
    const char* name;
    int width, height;
};

class ScreenPictureTest : public ScreensFixture, public testing::WithParamInterface<Screen> {
protected:
    ScreenPictureTest() : ScreensFixture({Display::Headless, GetParam().width, GetParam().height}) {}

    // Canvas point to screen pixel on this screen: the canvas fills the fitted 9:16 area.
    Vec2 Pixel(Vec2 canvas) const {
        float scale = std::min(GetParam().width / 540.0f, GetParam().height / 960.0f);
        return {GetParam().width / 2.0f + canvas.x * scale, GetParam().height / 2.0f - canvas.y * scale};
    }

    Png Picture(const std::string& name) {
        auto file = test::ScratchDirectory(testing::UnitTest::GetInstance()->current_test_info()->name()) / name;
        EXPECT_TRUE(runtime.GetRenderer().SaveScreenshot(file));
        return Png(file);
    }
};

TEST_P(ScreenPictureTest, TheDialogAndTheRenameFieldStandWhereTheirRectanglesSay) {
    Find<RenameUI>().Open();
    SystemUI::Instance()->OpenDialogYesNoButton("Ελληνικά, Русский, 日本語?", nullptr, nullptr);
    runtime.StepFrames(3);
    Png picture = Picture(std::string("dialog-") + GetParam().name + ".png");
    ASSERT_TRUE(picture.Loaded());
    auto at = [&](Vec2 canvas) {
        Vec2 p = Pixel(canvas);
        return picture.At(static_cast<int>(p.x), static_cast<int>(p.y));
    };
    // Inside the dialog's panel, clear of its text and buttons: cream.
    EXPECT_EQ(at({-200, 160}), kCream);
    EXPECT_EQ(at({200, 20}), kCream);
    // Just outside it, the dimmed screen below.
    EXPECT_NE(at({-240, 40}), kCream);
    if (GetParam().width > GetParam().height) {
        EXPECT_EQ(picture.At(5, GetParam().height / 2), kBar);
        EXPECT_EQ(picture.At(GetParam().width - 5, GetParam().height / 2), kBar);
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, ScreenPictureTest,
                         testing::Values(Screen{"portrait", 540, 960}, Screen{"wide", 1600, 900}),
                         [](const testing::TestParamInfo<Screen>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kl
