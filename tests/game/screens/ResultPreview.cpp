// Shows the result screen of the game's scene after a cleared run of stage 1 (12.50 s, two
// stars), over a local backend in which twelve other devices have played, for a person to
// look at: the result panel, the leaderboard's first page, or the wait for it.
//
//   result_preview FILE [result|leaderboard|failed|loading] [DATA-DIR]
//                   headless, 540 x 960: one picture of that state (default: leaderboard)
#include "engine/log/Log.h"
#include "engine/runtime/Runtime.h"
#include "game/online/OnlineServices.h"
#include "sdk/backend/LocalGameBackend.h"
#include "tests/game/screens/ResultScene.h"
#include "tests/game/screens/SeededLeaderboard.h"

#include <cstdio>
#include <filesystem>
#include <string>

namespace kl {
namespace {

struct Options {
    std::string shot;
    std::string show = "leaderboard";
    std::filesystem::path data = std::filesystem::temp_directory_path() / "kitline-result-preview";
};

int Preview(const Options& options) {
    std::filesystem::remove_all(options.data);
    std::filesystem::create_directories(options.data);
    SeedLeaderboard(options.data, 1, TwelvePlayers());

    Runtime runtime({Display::Headless, 540, 960}, options.data / "me.store.json");
    runtime.GetStore().SetString("PlayerName", "Kat");
    OnlineServices online(runtime, OnlineParts{std::make_unique<LocalGameBackend>(LocalBackendSettings{
                                                   options.data / "backend.sqlite3", "FR", 0.0}),
                                               nullptr, std::string("device-preview")});
    ResultUI& screen = LoadResultScene(runtime);
    runtime.GetScene().FindFirst<ResultNeighboursProbe>()->stars = 2;
    for (int i = 0; i < 100 && !BackendLogin::Instance()->PlayerId(); ++i) runtime.StepFrame(0.05f);

    bool cleared = options.show != "failed";
    screen.Open(1, cleared, cleared ? 12.5f : 8.2f);
    // "loading": as it waits for the submission's confirmation.
    for (int i = 0; i < 200 && screen.TotalPage() == 0 && options.show != "loading"; ++i) runtime.StepFrame(0.05f);
    if (options.show == "leaderboard") screen.OnClickLeaderboard();
    runtime.StepFrames(10, 0.05f);
    return runtime.GetRenderer().SaveScreenshot(options.shot) ? 0 : 1;
}

}  // namespace
}  // namespace kl

int main(int argc, char** argv) {
    if (argc < 2 || argc > 4) {
        std::fprintf(stderr, "usage: result_preview FILE [result|leaderboard|failed|loading] [DATA-DIR]\n");
        return 2;
    }
    kl::Options options;
    options.shot = argv[1];
    if (argc > 2) options.show = argv[2];
    if (argc > 3) options.data = argv[3];
    try {
        return kl::Preview(options);
    } catch (const std::exception& e) {
        kl::log::Error("result_preview stops: {}", e.what());
        return 1;
    }
}
