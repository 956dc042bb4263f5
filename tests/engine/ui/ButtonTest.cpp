// Buttons loaded from content and clicked through injected pointer input, on a headless
// 540 x 960 screen with the UI camera centred at (0, 0): UI point (x, y) is screen pixel
// (270 + x, 480 - y).
#include "engine/content/Handlers.h"
#include "engine/content/Loader.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenGroup.h"

#include <gtest/gtest.h>

#include <vector>

namespace kl {
namespace {

class Menu : public Component {
public:
    void OnStart() { ++starts; }
    void OnLocked() { ++locked; }
    int starts = 0;
    int locked = 0;
};

// Counts the clicks its node's button passes on to the node's components.
class ClickCounter : public Component {
public:
    void OnPointerClick() override { ++clicks; }
    int clicks = 0;
};

// "start" (120 x 60 at UI (100, 200), screen (370, 280)) is free to click; "locked"
// (at UI (-100, -200), screen (170, 680)) lies under a group that is not interactable.
constexpr const char* kMenu = R"({"nodes": [
  {"id": "uiCamera", "name": "UI Camera", "position": [0, 0, -10], "components": [
    {"type": "Camera", "fields": {"orthographicSize": 480, "cullingMask": "UI", "depth": 1}}]},
  {"id": "menu", "name": "Menu", "components": [{"type": "Menu"}, {"type": "ScreenGroup"}], "children": [
    {"id": "start", "name": "Start", "position": [100, 200, 0], "components": [
      {"type": "Button", "fields": {"size": [120, 60],
                                    "onClick": {"target": "#menu", "handler": "Menu.OnStart"}}},
      {"type": "ClickCounter"}]},
    {"id": "dialog", "name": "Dialog", "components": [
      {"type": "ScreenGroup", "fields": {"interactable": false}}], "children": [
      {"id": "locked", "name": "Locked", "position": [-100, -200, 0], "components": [
        {"type": "Button", "fields": {"size": [120, 60],
                                      "onClick": {"target": "#menu", "handler": "Menu.OnLocked"}}},
        {"type": "ClickCounter"}]}]}]}]})";

const Vec2 kStart{370, 280};
const Vec2 kLocked{170, 680};

class ButtonTest : public testing::Test {
protected:
    ButtonTest() {
        runtime.Components().Add<Menu>("Menu");
        runtime.Components().Add<ClickCounter>("ClickCounter");
        content::Handlers::Add<Menu>("Menu.OnStart", &Menu::OnStart);
        content::Handlers::Add<Menu>("Menu.OnLocked", &Menu::OnLocked);
    }

    Node& LoadMenu() {
        content::Loader loader{runtime.Components()};
        auto menu = loader.Parse(kMenu, "menu.json");
        EXPECT_NE(menu, nullptr);
        return runtime.GetScene().Instantiate(*menu, nullptr);
    }

    // Presses at the first point, moves through the middle ones and lifts at the last, in one frame.
    void Gesture(const std::vector<Vec2>& points) {
        Input& input = runtime.GetInput();
        input.InjectPointer(PointerPhase::Down, Input::kMousePointer, points.front());
        for (std::size_t i = 1; i + 1 < points.size(); ++i)
            input.InjectPointer(PointerPhase::Move, Input::kMousePointer, points[i]);
        input.InjectPointer(PointerPhase::Up, Input::kMousePointer, points.back());
        runtime.StepFrame(0.02f);
    }

    Runtime runtime{{Display::Headless, 540, 960}};
};

TEST_F(ButtonTest, AClickInsideRunsTheHandlerNamedInTheFileOnce) {
    LoadMenu();
    Menu* menu = runtime.GetScene().FindFirst<Menu>();
    ASSERT_NE(menu, nullptr);
    Gesture({kStart, kStart + Vec2{55, -25}});  // lifted near the corner, still inside
    EXPECT_EQ(menu->starts, 1);
    EXPECT_EQ(runtime.GetScene().FindFirst<ClickCounter>()->clicks, 1);
}

struct Miss {
    const char* name;
    std::vector<Vec2> gesture;
};

class ButtonMissTest : public ButtonTest, public testing::WithParamInterface<Miss> {};

TEST_P(ButtonMissTest, DoesNotClick) {
    LoadMenu();
    Gesture(GetParam().gesture);
    Menu* menu = runtime.GetScene().FindFirst<Menu>();
    EXPECT_EQ(menu->starts, 0);
    EXPECT_EQ(menu->locked, 0);
    EXPECT_EQ(runtime.GetScene().FindFirst<ClickCounter>()->clicks, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Gestures, ButtonMissTest,
    testing::Values(Miss{"Outside", {kStart + Vec2{65, 0}, kStart + Vec2{65, 0}}},
                    Miss{"UnderANonInteractableGroup", {kLocked, kLocked}},
                    Miss{"DraggedOffTheButton", {kStart, kStart + Vec2{40, 0}, kStart + Vec2{90, 0}}},
                    Miss{"PressedOutsideLiftedInside", {kStart + Vec2{0, 40}, kStart}}),
    [](const testing::TestParamInfo<Miss>& info) { return std::string(info.param.name); });

TEST_F(ButtonTest, AClickOnALockedButtonReachesItsNodeButRunsNoHandler) {
    LoadMenu();
    Gesture({kLocked, kLocked});
    EXPECT_EQ(runtime.GetScene().FindFirst<Menu>()->locked, 0);
    auto counters = runtime.GetScene().FindAll<ClickCounter>();
    ASSERT_EQ(counters.size(), 2u);
    EXPECT_EQ(counters[0]->clicks, 0);  // on "start"
    EXPECT_EQ(counters[1]->clicks, 1);  // on "locked"
}

TEST_F(ButtonTest, ListenersAddedAtRunTimeHearClicksOnlyWhileTheButtonIsActiveAndEnabled) {
    LoadMenu();
    Button* start = runtime.GetScene().FindFirst<Button>();
    int heard = 0;
    start->OnClick.Add([&heard] { ++heard; });
    Gesture({kStart, kStart});
    EXPECT_EQ(heard, 1);
    start->SetEnabled(false);
    Gesture({kStart, kStart});
    start->SetEnabled(true);
    start->GetNode().SetActive(false);
    Gesture({kStart, kStart});
    EXPECT_EQ(heard, 1);
}

// Two buttons of the same rectangle: the pointer meets the higher sort order, then the one
// later in the hierarchy; a group that does not block input lets the pointer through.
TEST_F(ButtonTest, TheTopmostButtonUnderThePointerTakesTheClick) {
    LoadMenu();
    Scene& scene = runtime.GetScene();
    auto makeButton = [&](const char* name, int& clicks) -> Node& {
        Node& node = scene.CreateNode(name);
        node.Add<ScreenGroup>();
        node.Add<Image>();
        Button& button = node.Add<Button>();
        button.SetSize({100, 100});
        button.OnClick.Add([&clicks] { ++clicks; });
        return node;
    };
    int first = 0, second = 0;
    Node& a = makeButton("first", first);
    Node& b = makeButton("second", second);
    const Vec2 centre{270, 480};
    Gesture({centre, centre});
    EXPECT_EQ(second, 1);  // equal orders: the later one
    a.Get<Image>()->SetSortOrder(1);
    Gesture({centre, centre});
    EXPECT_EQ(first, 1);
    a.Get<ScreenGroup>()->SetBlocksInput(false);
    Gesture({centre, centre});
    EXPECT_EQ(second, 2);
    EXPECT_EQ(b.Get<Button>()->PointerOrder(), 0);
}

}  // namespace
}  // namespace kl
