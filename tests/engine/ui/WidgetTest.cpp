// Widgets driven by real SDL mouse events on a headless 540 x 960 screen whose UI camera
// maps canvas point (x, y) to screen pixel (270 + x, 480 - y): presses that stop at the
// topmost target, sliders, the panel toggle and layout groups.
#include "engine/input/Joystick.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/ActiveToggle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenGroup.h"
#include "engine/ui/Slider.h"
#include "tests/support/SdlEvents.h"

#include <gtest/gtest.h>

namespace kl {
namespace {

using namespace test_input;

// Canvas y grows upwards and screen y downwards, hence the minus: canvas (0, -200) is pixel (270,
// 680).
Vec2 Screen(Vec2 canvas) { return {270 + canvas.x, 480 - canvas.y}; }

class WidgetTest : public testing::Test {
protected:
    // The orthographic size is half the height in view, so 480 on a screen 960 pixels high makes
    // one canvas unit one pixel. Screen() counts on that: the screen size, this number and its
    // offsets must change together.
    WidgetTest() {
        Node& camera = Scene().CreateNode("UI Camera");
        camera.SetPosition({0, 0, -10});
        auto& ui = camera.Add<Camera>();
        ui.SetOrthographicSize(480);
        ui.SetCulling(CullingMask::UI);
    }

    // The return type is spelled kl::Scene because the method's own name hides the class inside
    // the fixture.
    kl::Scene& Scene() { return runtime.GetScene(); }

    RectTransform& Rect(Node& node, Vec2 position, Vec2 size) {
        auto& rect = node.Add<RectTransform>();
        rect.SetSize(size);
        rect.SetAnchoredPosition(position);
        return rect;
    }

    // The handler keeps a reference to clicks, so the counter must exist for as long as presses
    // are sent. The button is centred on its position and reaches 100 to each side and 44 up and
    // down.
    Button& MakeButton(const char* name, Vec2 position, int& clicks) {
        Node& node = Scene().CreateNode(name);
        Rect(node, position, {200, 88});
        node.Add<Image>();
        Button& button = node.Add<Button>();
        button.OnClick.Add([&clicks] { ++clicks; });
        return button;
    }

    // A full-screen picture under its own group, drawn over everything at sort order 10.
    Node& MakeOverlay() {
        Node& node = Scene().CreateNode("overlay");
        node.Add<ScreenGroup>();
        auto& rect = node.Add<RectTransform>();
        rect.SetAnchors({0, 0}, {1, 1});
        // With the anchors at opposite corners the size is a difference from the anchored area, so
        // zero means exactly as large as that area.
        rect.SetSize({0, 0});
        node.Add<Image>().SetSortOrder(10);
        return node;
    }

    // The whole click is queued before the single frame, so press and release are both handled
    // within one StepFrame.
    void Click(Vec2 canvas) {
        PushClick(Screen(canvas));
        runtime.StepFrame();
    }

    Runtime runtime{{Display::Headless, 540, 960}};
};

// The same two presses are sent twice, once on the button and once on the joystick, and only the
// group's flag differs between the rounds. That pins the blocking on the group and not on the
// picture drawn on top.
TEST_F(WidgetTest, ABlockingGroupStopsPressesToEverythingUnderIt) {
    int clicks = 0;
    MakeButton("play", {0, -200}, clicks);
    Node& stickNode = Scene().CreateNode("joystick");
    stickNode.SetPosition({0, 200, 0});
    Joystick& stick = stickNode.Add<Joystick>();
    Node& overlay = MakeOverlay();

    Click({0, -200});
    PushMouseButton(Screen({0, 200}), true);
    runtime.StepFrame();
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(stick.IsHeld());
    // Ends the first press, so that the second round starts with the mouse button up.
    PushMouseButton(Screen({0, 200}), false);
    runtime.StepFrame();

    // A group that stops blocking lets the pointer through to what lies under it.
    overlay.Get<ScreenGroup>()->SetBlocksInput(false);
    Click({0, -200});
    PushMouseButton(Screen({0, 200}), true);
    runtime.StepFrame();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(stick.IsHeld());
}

// The caption covers the middle of the button and is drawn above it, so it is what the pointer
// meets first. Having no Button of its own, it must pass the press to its parent.
TEST_F(WidgetTest, APressOnAPictureInsideAButtonClicksTheButton) {
    int clicks = 0;
    Button& button = MakeButton("play", {0, 0}, clicks);
    Node& caption = Scene().CreateNode("caption", &button.GetNode());
    Rect(caption, {0, 0}, {120, 40});
    caption.Add<Image>().SetSortOrder(1);
    Click({0, 0});
    EXPECT_EQ(clicks, 1);
}

// Both buttons fill the same place and the one made later is on top. A count of zero for the lower
// one shows that the locked button uses the press up instead of letting it fall through.
TEST_F(WidgetTest, ALockedButtonLooksDisabledTakesThePressAndDoesNotAct) {
    int clicks = 0, under = 0;
    MakeButton("under", {0, 0}, under);
    Button& locked = MakeButton("locked", {0, 0}, clicks);
    locked.SetInteractable(false);
    Click({0, 0});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(under, 0);
    EXPECT_LT(locked.Get<Image>()->DrawnAlpha(), 1);
    locked.SetInteractable(true);
    EXPECT_EQ(locked.Get<Image>()->DrawnAlpha(), 1);
    Click({0, 0});
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetTest, AButtonShrinksWhilePressedAndSpringsBack) {
    int clicks = 0;
    Button& button = MakeButton("play", {0, 0}, clicks);
    PushMouseButton(Screen({0, 0}), true);
    runtime.StepFrame();
    // The full-size button ends at x = 100. Drawn at less than 98 percent it would no longer reach
    // x = 98, so the release below counts as a click only if the hit area does not shrink with the
    // picture.
    EXPECT_LT(button.GetNode().LocalScale().x, 1);
    // Let go near the edge of the full-size button: still a click.
    PushMouseButton(Screen({98, 0}), false);
    runtime.StepFrame();
    EXPECT_EQ(button.GetNode().LocalScale().x, 1);
    EXPECT_EQ(clicks, 1);
}

// Adds a slider 400 wide with its default range of 0 to 1, so a value is (x + 200) / 400. The list
// heard keeps each reported value in order, which lets a test check both what was reported and
// what was not.
class SliderTest : public WidgetTest {
protected:
    SliderTest() {
        Node& node = Scene().CreateNode("volume");
        Rect(node, {0, 0}, {400, 40});  // canvas x from -200 to 200
        slider = &node.Add<Slider>();
        slider->OnValueChanged.Add([this](float v) { heard.push_back(v); });
        Node& fill = Scene().CreateNode("fill", &node);
        auto& fillRect = fill.Add<RectTransform>();
        fillRect.SetAnchors({0, 0}, {1, 1});
        // With the pivot on the left edge the fill grows to the right only. The slider gets no
        // second part, hence the null.
        fillRect.SetPivot({0, 0.5f});
        fillRect.SetSize({0, 0});
        slider->SetParts(&fillRect, nullptr);
    }
    Slider* slider = nullptr;
    std::vector<float> heard;
};

// The press at -100 gives 100 / 400 = 0.25, the move to 100 gives 0.75, and 400 is held at 1. Both
// moves arrive in one frame and are still reported one by one. Their y of 30 lies outside the
// slider, which reaches only 20 up and down, so a drag goes on after the pointer has left it.
TEST_F(SliderTest, APressSetsTheValueAndADragFollowsThePointer) {
    PushMouseButton(Screen({-100, 0}), true);
    runtime.StepFrame();
    EXPECT_FLOAT_EQ(slider->Value(), 0.25f);
    PushMouseMove(Screen({100, 30}));
    PushMouseMove(Screen({400, 30}));  // past the end: the maximum
    PushMouseButton(Screen({400, 30}), false);
    runtime.StepFrame();
    EXPECT_EQ(heard, (std::vector<float>{0.25f, 0.75f, 1.0f}));
    // The fill stretches from the left edge to the value.
    EXPECT_NEAR(slider->GetNode().FindChild("fill")->Get<RectTransform>()->CanvasRect().width, 400, 1e-3f);
    PushMouseMove(Screen({-200, 0}));
    runtime.StepFrame();
    EXPECT_FLOAT_EQ(slider->Value(), 1.0f);  // not held any more
}

// Rounding comes with the silent setter too, as 7.6 becomes 8, and so does the range, as 42
// becomes 10. The fill must follow a silent change, or it would show a value the slider no longer
// has.
TEST_F(SliderTest, WholeNumbersRoundAndSettingWithoutNotifyTellsNoOne) {
    slider->SetRange(0, 10);
    slider->SetWholeNumbers(true);
    // Drops whatever the two setters above may have reported, so that only the click is counted.
    heard.clear();
    PushClick(Screen({-115, 0}));  // 2.125 of 10
    runtime.StepFrame();
    EXPECT_EQ(slider->Value(), 2);
    slider->SetValueWithoutNotify(7.6f);
    EXPECT_EQ(slider->Value(), 8);
    slider->SetValueWithoutNotify(42);
    EXPECT_EQ(slider->Value(), 10);
    EXPECT_EQ(heard, (std::vector<float>{2}));
    EXPECT_NEAR(slider->GetNode().FindChild("fill")->Get<RectTransform>()->CanvasRect().width, 400, 1e-3f);
}

// The slider joins the group after both exist, so the group's state has to be found through the
// current parent. Without the group this click would set 0.75.
TEST_F(SliderTest, NoPressMovesItUnderAGroupThatIsNotInteractable) {
    Node& screen = Scene().CreateNode("settings");
    auto& group = screen.Add<ScreenGroup>();
    group.SetInteractable(false);
    slider->GetNode().SetParent(&screen);
    PushClick(Screen({100, 0}));
    runtime.StepFrame();
    EXPECT_EQ(slider->Value(), 0);
    EXPECT_TRUE(heard.empty());
}

// The toggle sits on a node outside the panel it switches, so hiding the panel leaves the toggle
// itself active. The listener is added before Hide, which is why the first entry is false.
TEST_F(WidgetTest, ATogglePanelSwitchesItsNodeAndItsPressesOnAndOff) {
    int clicks = 0;
    Button& button = MakeButton("close", {0, 0}, clicks);
    Node& host = Scene().CreateNode("settings button");
    auto& toggle = host.Add<ActiveToggle>();
    toggle.SetPanel(&button.GetNode());
    std::vector<bool> heard;
    toggle.OnToggled.Add([&heard](bool shown) { heard.push_back(shown); });
    toggle.Hide();
    Click({0, 0});
    EXPECT_EQ(clicks, 0);
    toggle.Toggle();
    Click({0, 0});
    EXPECT_EQ(clicks, 1);
    toggle.Show();  // already shown: no change, nothing heard
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));
}

Node& ListNode(kl::Scene& scene, Vec2 size) {
    Node& node = scene.CreateNode("list");
    node.Add<RectTransform>().SetSize(size);
    return node;
}

RectTransform& Item(kl::Scene& scene, Node& parent, Vec2 size) {
    Node& node = scene.CreateNode("item", &parent);
    auto& rect = node.Add<RectTransform>();
    rect.SetSize(size);
    return rect;
}

// The rect's x and y are its lowest corner, so half the size is added to reach the centre.
void ExpectCentre(const RectTransform& rect, Vec2 centre) {
    kl::Rect r = rect.CanvasRect();
    EXPECT_NEAR(r.x + r.width / 2, centre.x, 1e-3f);
    EXPECT_NEAR(r.y + r.height / 2, centre.y, 1e-3f);
}

TEST_F(WidgetTest, AGridFillsRowsFromItsStartCornerAndLaysOutAgainWhenChildrenChange) {
    Node& grid = ListNode(Scene(), {400, 300});  // x -200..200, y -150..150
    std::vector<RectTransform*> items;
    for (int i = 0; i < 5; ++i) items.push_back(&Item(Scene(), grid, {10, 10}));
    auto& layout = grid.Add<GridLayout>();
    layout.cellSize = {80, 60};
    layout.spacing = {20, 10};
    layout.padding = {10, 5};
    layout.columns = 3;
    layout.Layout();
    // The first centre is the corner plus padding plus half a cell: -200 + 10 + 40 = -150 and 150
    // - 5 - 30 = 115. A column step is 80 + 20 = 100, which puts item 2 at 50. A row step is 60 +
    // 10 = 70, which puts item 3 at 45.
    ExpectCentre(*items[0], {-150, 115});
    ExpectCentre(*items[2], {50, 115});
    ExpectCentre(*items[3], {-150, 45});
    EXPECT_NEAR(items[4]->CanvasRect().width, 80, 1e-3f);

    // A switched-off child gives up its cell. Item 2 moves to the second column and item 4 becomes
    // the fourth in line, first in the second row. No call to Layout is made here: the frame has
    // to notice the change.
    items[1]->GetNode().SetActive(false);
    runtime.StepFrame();
    ExpectCentre(*items[2], {-50, 115});
    ExpectCentre(*items[4], {-150, 45});

    layout.startCorner = GridLayout::Corner::LowerRight;
    layout.Layout();
    // Counted from the lower right: 200 - 10 - 40 = 150 and -150 + 5 + 30 = -115.
    ExpectCentre(*items[0], {150, -115});
}

TEST_F(WidgetTest, AVerticalListStacksItsRowsFromTheTop) {
    Node& list = ListNode(Scene(), {300, 400});  // x -150..150, y -200..200
    RectTransform& first = Item(Scene(), list, {50, 40});
    RectTransform& second = Item(Scene(), list, {50, 60});
    auto& layout = list.Add<VerticalLayout>();
    layout.spacing = 10;
    layout.padding = 20;
    layout.sideMargin = 15;
    layout.Layout();
    // Rows keep their own heights. The first centre is 200 - 20 - 20 = 160 and the second is 160 -
    // 20 - 10 - 30 = 100. The width is replaced: 300 less 15 on both sides is 270.
    ExpectCentre(first, {0, 160});
    ExpectCentre(second, {0, 100});
    EXPECT_NEAR(second.CanvasRect().width, 270, 1e-3f);
}

}  // namespace
}  // namespace kl
