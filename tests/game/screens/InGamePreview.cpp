// One headless picture of the game's in-game screen over a real stage, to look at:
//
//   ingame_preview FILE [--stage N] [--show play|tutorial|paused|arrow|info]
//
// The game's own boot and content/scene.json; the stage is loaded as the stage loader does
// (Init, the in-game screen's Init, start), then brought to the asked state through pushed
// SDL events and a few seconds of play.
#include "engine/assets/Assets.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "game/boot/Boot.h"
#include "game/screens/MainGameUI.h"
#include "game/stage/StageController.h"
#include "tests/support/SdlEvents.h"

#include <cstdio>
#include <string>

namespace kl {
namespace {

void ClickCanvas(Runtime& runtime, Vec2 canvas) {
    Camera* ui = CameraFor(runtime.GetScene(), Layer::UI);
    Vec3 p = ui->WorldToScreenPoint({canvas.x, canvas.y, 0}, runtime.GetPlatform().Size());
    test_input::PushClick({p.x, p.y});
    runtime.StepFrame();
}

// Swings the man out to the left until he is past the arrow's bound (or time runs out).
void SwingOut(Runtime& runtime, StageController& stage) {
    test_input::PushKey(SDL_SCANCODE_LEFT, true);
    for (int i = 0; i < 300 && stage.GetManPosition().x > -2.7f; ++i) runtime.StepFrame();
    test_input::PushKey(SDL_SCANCODE_LEFT, false);
    for (int i = 0; i < 300 && stage.GetManPosition().x > -2.7f; ++i) runtime.StepFrame();
}

int Preview(const std::string& shot, int stageNumber, const std::string& show) {
    Boot boot;
    if (!boot.LoadScene()) return 1;
    Runtime& runtime = boot.GetRuntime();
    runtime.StepFrames(600);  // past the boot screen's splash
    char path[64];
    std::snprintf(path, sizeof path, "stages/stage-%02d.json", stageNumber);
    auto stageTemplate = runtime.GetAssets().LoadTemplate(path);
    if (!stageTemplate) return 1;
    Node& root = runtime.GetScene().Instantiate(*stageTemplate, nullptr);
    auto* stage = root.Get<StageController>();
    auto* screen = runtime.GetScene().FindFirst<MainGameUI>();
    if (stage == nullptr || screen == nullptr) {
        log::Error("ingame_preview: no stage controller or no in-game screen");
        return 1;
    }
    stage->Init();
    screen->Init(*stage);
    stage->StartStage();
    if (show == "tutorial") screen->StartTutorial();
    runtime.StepFrames(show == "tutorial" ? 50 : 130);
    if (show == "paused") ClickCanvas(runtime, {-212, 412});
    if (show == "info") ClickCanvas(runtime, {-212, -330});
    if (show == "arrow") SwingOut(runtime, *stage);
    if (show != "arrow") runtime.StepFrames(2);
    log::Info("ingame_preview: man at ({}, {}), {} s, {} stars", stage->GetManPosition().x, stage->GetManPosition().y,
              screen->TimerTime(), screen->GetStarCount());
    return runtime.GetRenderer().SaveScreenshot(shot) ? 0 : 1;
}

}  // namespace
}  // namespace kl

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: ingame_preview FILE [--stage N] [--show play|tutorial|paused|arrow|info]\n");
        return 2;
    }
    int stage = 1;
    std::string show = "play";
    for (int i = 2; i + 1 < argc; i += 2) {
        std::string key = argv[i];
        if (key == "--stage") stage = std::atoi(argv[i + 1]);
        else if (key == "--show") show = argv[i + 1];
    }
    return kl::Preview(argv[1], stage, show);
}
