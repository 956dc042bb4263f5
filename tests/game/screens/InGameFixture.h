#pragma once
// The in-game screen as the game's content/scene.json builds it, on the test screen of
// ScreensFixture (cameras, audio, the backend session, the yes/no and rename dialogs), with
// a stand-in stage whose man stands where a test puts him. The screen's link to the hosted
// services is replaced by one with a scripted review client.
#include "engine/content/Loader.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenGroup.h"
#include "game/screens/InGameServices.h"
#include "game/screens/MainGameUI.h"
#include "game/services/ReviewPrompt.h"
#include "game/stage/StageController.h"
#include "tests/game/screens/ScreensFixture.h"
#include "tests/game/services/ScriptedReviewClient.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>

namespace kl {

class ScriptedInGameServices : public Component, public InGameServices {
public:
    std::string NewsInConfig() const override { return news; }
    ReviewClient* ReviewManager() override { return &client; }
    Routine PopInGameComment(ReviewClient& reviewManager) override { return kl::PopInGameComment(reviewManager); }

    inline static std::string news;
    inline static ScriptedReviewClient client;
};

// A stage that keeps no rope: the man stands at `man`, and the calls the screen makes are counted.
class StandInStage : public StageController {
public:
    void Init() override {}
    Vec2 GetManPosition() const override { return man; }
    void ResetGame() override { ++resets; }
    void ForceQuit() override {
        ++forceQuits;
        timeScaleAtForceQuit = GetScene().GetServices().clock.TimeScale();
        OnForceQuit.Raise();
    }
    void Complete(bool success) { OnCompleteCallback.Raise(success); }

    Vec2 man;
    int resets = 0;
    int forceQuits = 0;
    float timeScaleAtForceQuit = -1;
};

// The node of content/scene.json whose id is `id`, as a file of its own.
inline std::string SceneBlock(const std::string& id) {
    std::ifstream file(std::string(KITLINE_CONTENT_DIR) + "/scene.json");
    auto scene = nlohmann::json::parse(file);
    for (auto& node : scene["nodes"])
        if (node.value("id", "") == id) return nlohmann::json{{"nodes", {node}}}.dump();
    throw std::runtime_error("content/scene.json has no node " + id);
}

class InGameFixture : public ScreensFixture {
protected:
    // Canvas points of the screen's controls, as content/scene.json places them.
    static constexpr Vec2 kConfigButton{-212, 412};
    static constexpr Vec2 kCommentButton{212, 308};
    static constexpr Vec2 kInfoButton{212, 412};
    static constexpr Vec2 kResume{0, 30};
    static constexpr Vec2 kReset{0, -75};
    static constexpr Vec2 kRename{0, -180};
    static constexpr Vec2 kReturn{0, -285};
    static constexpr Vec2 kSliderLeft{-160, 120};
    static constexpr Vec2 kSliderRight{160, 120};
    static constexpr float kFrame = 1.0f / 60;

    // `prepare` sees the store before the screen is made.
    explicit InGameFixture(const std::function<void(Store&)>& prepare = nullptr) {
        if (prepare) prepare(store);
        runtime.Components().Add<ScriptedInGameServices>("ScriptedInGameServices");
        runtime.Components().Add<StandInStage>("StandInStage");
        ScriptedInGameServices::client = {};
        ScriptedInGameServices::news = "Six new stages!";
        std::string block = SceneBlock("inGameScreen");
        ReplaceAll(block, "\"InGameServicesLink\"", "\"ScriptedInGameServices\"");
        // The game's rename dialog is a block of its own; the test screen has its own.
        ReplaceAll(block, "\"renameUI\":\"#renameUI\"", "\"renameUI\":null");
        content::Loader loader(runtime.Components(), &runtime.GetAssets());
        auto screen = loader.Parse(block, "scene.json");
        if (!screen) throw std::runtime_error("the in-game screen of content/scene.json does not load");
        runtime.GetScene().Instantiate(*screen, nullptr);
        Frames(1);
    }

    static void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
        for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
            text.replace(at, from.size(), to);
    }

    MainGameUI& Screen() { return Find<MainGameUI>(); }
    bool IsOpen() { return Screen().Group()->Alpha() == 1; }
    bool ConfigShown() { return NodeNamed("inGameConfig").ActiveSelf(); }
    float TimeScale() { return runtime.GetClock().TimeScale(); }
    Image& Star(int i) { return *NodeNamed("inGameStar" + std::to_string(i)).Get<Image>(); }
    std::string StarsShown() {
        std::string shown;
        for (int i = 1; i <= 3; ++i) shown += Star(i).GetSprite()->File().filename() == "star-full.svg" ? '*' : '.';
        return shown;
    }
    std::string TimerShown() { return NodeNamed("inGameTimer").Get<Label>()->Text(); }
    Image& Arrow() { return *NodeNamed("inGameArrow").Get<Image>(); }

    // A fresh stand-in stage, handed to the screen and started as the loader does.
    StandInStage& LoadStage() {
        Node& root = runtime.GetScene().CreateNode("Stage");
        auto& stage = root.Add<StandInStage>();
        stage.Init();
        Screen().Init(stage);
        stage.StartStage();
        return stage;
    }
    void Frames(int count, float seconds = kFrame) { runtime.StepFrames(count, seconds); }
    void Frame(float seconds) { runtime.StepFrame(seconds); }
};

}  // namespace kl
