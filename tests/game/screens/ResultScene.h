#pragma once
// The game's scene (content/scene.json) on a headless 540 x 960 run time, with the result
// screen wired to a stand-in for the stage flow and the in-game screen, for the tests and
// the result screen's picture. The run time's scene must already offer the game services.
#include "engine/assets/Assets.h"
#include "engine/content/ApplyFields.h"
#include "engine/runtime/Runtime.h"
#include "game/boot/Boot.h"
#include "game/screens/BootUI.h"
#include "game/screens/ResultNeighbours.h"
#include "game/screens/ResultUI.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace kl {

// Stands in for the stage-select screen and the in-game screen: answers with the stars and
// the unlock it is given, and writes every call it hears into `journal`.
class ResultNeighboursProbe : public Component, public StageFlow, public RunStars {
public:
    bool IsNextStageAvailable() override {
        ++nextAsked;
        return nextAvailable;
    }
    void EnterNextStage() override { journal.push_back("EnterNextStage"); }
    void RestartStage() override { journal.push_back("RestartStage"); }
    void Open(bool skipTransition) override {
        journal.push_back(skipTransition ? "Open(skip)" : "Open(fade)");
    }
    int GetStarCount() override { return stars; }

    bool nextAvailable = true;
    int stars = 0;
    int nextAsked = 0;
    std::vector<std::string> journal;
};

inline ResultUI& LoadResultScene(Runtime& runtime) {
    RegisterGameTypes(runtime);
    Assets& assets = runtime.GetAssets();
    assets.Keys().Read(assets.Root(), "catalogue.json");
    auto scene = assets.LoadTemplate("scene.json");
    if (!scene) throw std::runtime_error("content/scene.json does not load");
    Scene& world = runtime.GetScene();
    world.Instantiate(*scene, nullptr);
    // The boot screen opens the title, with its sounds; these tests start at the result.
    for (int i = 0; i < world.RootCount(); ++i)
        if (world.Root(i).Name() == "Title") world.Root(i).SetActive(false);
    // The boot screen opens over everything at start-up; these tests begin past it.
    if (BootUI* boot = world.FindFirst<BootUI>()) boot->GetNode().SetActive(false);

    Node& probeNode = world.CreateNode("neighbours");
    probeNode.Add<ResultNeighboursProbe>();
    ResultUI* screen = world.FindFirst<ResultUI>();
    if (screen == nullptr) throw std::runtime_error("content/scene.json has no result screen");
    content::ApplyFields(*screen, {{"stageSelectUI", "#probe"}, {"mainGameUI", "#probe"}},
                         {.nodes = {{"probe", &probeNode}}});
    return *screen;
}

}  // namespace kl
