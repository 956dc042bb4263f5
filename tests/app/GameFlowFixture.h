#pragma once
// The shipped game (content/scene.json) booted headless at 540 x 960 on its own store, and
// played as a player would: real SDL clicks and key presses on the real screens, and stage
// runs driven by recorded replays frame by frame. A window point is a canvas point here:
// canvas (x, y) is pixel (270 + x, 480 - y).
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/store/Store.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenGroup.h"
#include "game/boot/Boot.h"
#include "game/screens/LoadingUI.h"
#include "game/screens/MainGameUI.h"
#include "game/screens/ResultUI.h"
#include "game/screens/StageItem.h"
#include "game/screens/StageSelectUI.h"
#include "game/screens/TitleUI.h"
#include "game/stage/StageController.h"
#include "game/stagerun/Replay.h"
#include "tests/support/SdlEvents.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

namespace kl {

inline constexpr float kFlowFrame = 1.0f / 60;
inline constexpr Vec2 kTitleStart{270, 780};  // the title's start button, in window pixels
inline const std::string kFlowReplays = KITLINE_STAGE_REPLAYS;

class GameFlowFixture : public testing::Test {
protected:
    GameFlowFixture() { std::filesystem::remove(Store::DefaultFile()); }

    // Boots the game; `beforeFirstFrame` may change the scene's settings first.
    void Launch(const std::function<void(Runtime&)>& beforeFirstFrame = nullptr) {
        boot.reset();
        boot = std::make_unique<Boot>(BootOptions{Display::Headless, 540, 960});
        if (!boot->LoadScene()) throw std::runtime_error("the shipped scene does not load");
        if (beforeFirstFrame) beforeFirstFrame(Game());
        Frames(1);
        WaitForTheTitle();
    }
    // The boot screen plays its splash first; the title opens when it ends.
    void WaitForTheTitle() {
        ScreenGroup* title = Find<TitleUI>().Group();
        for (int frame = 0; frame < 60 * 15 && title->Alpha() < 1; ++frame) Frames(1);
        ASSERT_FLOAT_EQ(title->Alpha(), 1) << "the boot screen leads to the title";
    }
    // Boots the game and goes from the title to the stage-select screen.
    void LaunchToStageSelect(const std::function<void(Runtime&)>& beforeFirstFrame = nullptr) {
        Launch(beforeFirstFrame);
        Seconds(2);
        ClickPixel(kTitleStart);
        Seconds(2);
        ASSERT_FLOAT_EQ(Select().Group()->Alpha(), 1) << "the title leads to the stage select";
        ASSERT_TRUE(Select().Group()->BlocksInput());
    }

    Runtime& Game() { return boot->GetRuntime(); }
    Store& GameStore() { return Game().GetStore(); }
    template <class T>
    T& Find() {
        T* found = Game().GetScene().FindFirst<T>();
        if (found == nullptr) throw std::runtime_error("the scene has no such component");
        return *found;
    }
    StageSelectUI& Select() { return Find<StageSelectUI>(); }
    MainGameUI& InGame() { return Find<MainGameUI>(); }
    LoadingUI& Loading() { return Find<LoadingUI>(); }
    ResultUI& Result() { return Find<ResultUI>(); }

    void Frames(int count) { Game().StepFrames(count, kFlowFrame); }
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / kFlowFrame + 0.5f)); }

    static Node* Named(Node& node, std::string_view name) {
        if (node.Name() == name) return &node;
        for (int i = 0; i < node.ChildCount(); ++i)
            if (Node* found = Named(node.Child(i), name)) return found;
        return nullptr;
    }
    Node& Named(std::string_view name) {
        Scene& scene = Game().GetScene();
        for (int i = 0; i < scene.RootCount(); ++i)
            if (Node* found = Named(scene.Root(i), name)) return *found;
        throw std::runtime_error("the scene has no node " + std::string(name));
    }

    void ClickPixel(Vec2 pixel) {
        test_input::PushClick(pixel);
        Frames(1);
    }
    // A click on the middle of a node's rectangle.
    void Click(const Node& node) {
        auto rect = CanvasRectOf(node);
        if (!rect) throw std::runtime_error("the node " + node.Name() + " has no rectangle");
        ClickPixel({270 + rect->x + rect->width / 2, 480 - (rect->y + rect->height / 2)});
    }
    void Click(std::string_view name) { Click(Named(name)); }

    StageItem* ItemOf(int stage) {
        for (StageItem* item : Select().StageItems())
            if (item->GetNode().ActiveSelf() && item->StageIndex() == stage) return item;
        return nullptr;
    }
    void ClickStage(int stage) {
        StageItem* item = ItemOf(stage);
        if (item == nullptr) throw std::runtime_error("stage " + std::to_string(stage) + " is not on the page");
        Click(item->GetButton()->GetNode());
    }

    // Steps until stage `stage` has started (at most five seconds); the next frame is the
    // run's first.
    bool WaitForStart(int stage) {
        for (int i = 0; i < 300; ++i) {
            if (Select().CurrentStage() == stage && Select().CurrentStageController() != nullptr) return true;
            Frames(1);
        }
        return false;
    }
    // Plays a recorded replay from the run's first frame until the stage has ended.
    void PlayReplay(const std::string& name) {
        auto replay = Replay::Load(kFlowReplays + "/" + name);
        ASSERT_TRUE(replay.has_value()) << name;
        StageController* stage = Select().CurrentStageController();
        ASSERT_NE(stage, nullptr);
        Input& input = Game().GetInput();
        for (long frame = 0; !stage->Ended() && frame <= replay->LastFrame() + 120; ++frame) {
            Vec2 axes = replay->AxesAt(frame);
            input.InjectAxis("Horizontal", axes.x);
            input.InjectAxis("Vertical", axes.y);
            Game().StepFrame(kFlowFrame);
        }
        input.InjectAxis("Horizontal", 0);
        input.InjectAxis("Vertical", 0);
        ASSERT_TRUE(stage->Ended()) << name << " did not end its run";
    }
    void PlayStage(int stage, const std::string& replay) {
        ClickStage(stage);
        ASSERT_TRUE(WaitForStart(stage));
        PlayReplay(replay);
    }

    static bool Shown(const CustomUI& screen) {
        return screen.Group()->Alpha() == 1 && screen.Group()->Interactable();
    }
    static bool Hidden(const CustomUI& screen) {
        return screen.Group()->Alpha() == 0 && !screen.Group()->BlocksInput();
    }

    std::unique_ptr<Boot> boot;
    log::Capture capture;
};

}  // namespace kl
