// Shows the test screen (screens.json) for a person to look at and use: the yes/no dialog
// behind "Ask", the loading overlay behind "Play" (a pretend load of 1.5 s), and the rename
// dialog behind "Rename".
//
//   screen_preview                                   a window, run until it is closed
//   screen_preview --shot FILE [--size WxH] [--show rename|dialog|loading]
//                                                    headless: one picture of that state
#include "engine/log/Log.h"
#include "engine/routine/Routine.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/online/BackendLogin.h"
#include "game/online/OnlineServices.h"
#include "game/screens/SystemUI.h"
#include "tests/game/screens/TestScreen.h"
#include "tests/support/SdlEvents.h"

#include <cstdio>
#include <string>

namespace kl {
namespace {

struct Options {
    std::string shot;
    int width = 540, height = 960;
    std::string show;
};

// Pretends to load a stage: the overlay's two events, 1.5 s apart.
Routine PretendLoad(StageLoadProbe& loader) {
    loader.StartLoading();
    co_await WaitSeconds(1.5f);
    loader.EndLoading();
}

void Ask() {
    SystemUI::Instance()->OpenDialogYesNoButton(
        "Would you like to leave a review?", [] { log::Info("preview: yes"); }, [] { log::Info("preview: no"); });
}

void WireButtons(Scene& scene) {
    auto& loader = *scene.FindFirst<StageLoadProbe>();
    NodeNamed(scene, "play").Get<Button>()->OnClick.Add([&loader] { loader.StartRoutine(PretendLoad(loader)); });
    NodeNamed(scene, "ask").Get<Button>()->OnClick.Add(Ask);
    // The name line follows renames, as the in-game screen's does.
    Label& name = *NodeNamed(scene, "playerName").Get<Label>();
    name.SetText(BackendLogin::Instance()->PlayerDisplayName());
    BackendLogin::Instance()->OnPlayerDisplayNameUpdated.Add([&name](const std::string& n) { name.SetText(n); });
}

// Brings the screen to the asked state as a player would, through pushed SDL events.
void Show(Runtime& runtime, const std::string& what) {
    Scene& scene = runtime.GetScene();
    auto click = [&](Vec2 canvas) {
        auto* ui = CameraFor(scene, Layer::UI);
        Vec3 p = ui->WorldToScreenPoint({canvas.x, canvas.y, 0}, runtime.GetPlatform().Size());
        test_input::PushClick({p.x, p.y});
        runtime.StepFrame();
    };
    if (what == "rename") {
        click({130, -250});
        click({0, 80});
        test_input::PushText("Zoë 猫");
        runtime.StepFrame();
    } else if (what == "dialog") {
        click({-130, -250});
    } else if (what == "loading") {
        click({0, -380});
    }
    runtime.StepFrames(20);
}

int Preview(const Options& options) {
    Display display = options.shot.empty() ? Display::Window : Display::Headless;
    Runtime runtime({display, options.width, options.height});
    OnlineServices online(runtime);
    LoadTestScreen(runtime);
    runtime.StepFrame();
    WireButtons(runtime.GetScene());
    if (display == Display::Window) {
        runtime.Run();
        return 0;
    }
    Show(runtime, options.show);
    return runtime.GetRenderer().SaveScreenshot(options.shot) ? 0 : 1;
}

}  // namespace
}  // namespace kl

int main(int argc, char** argv) {
    kl::Options options;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string key = argv[i], value = argv[i + 1];
        if (key == "--shot") {
            options.shot = value;
        } else if (key == "--show") {
            options.show = value;
        } else if (key == "--size" && std::sscanf(value.c_str(), "%dx%d", &options.width, &options.height) == 2) {
        } else {
            std::fprintf(stderr, "screen_preview: unknown option %s %s\n", key.c_str(), value.c_str());
            return 2;
        }
    }
    try {
        return kl::Preview(options);
    } catch (const std::exception& e) {
        kl::log::Error("screen_preview stops: {}", e.what());
        return 1;
    }
}
