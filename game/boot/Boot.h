#pragma once
// The game's boot, in the one right order: the run time, the online services joined to it
// (over the local backend with content/settings/backend.json), the hosted services beside
// them (content/settings/services.json: which advertising adapter runs, consent, latencies),
// the game's component types and asset kinds, then content/scene.json. The game, the sound tool and the whole-game
// tests all start this way:
//
//   kl::Boot boot;                       // a window, or headless under SDL's dummy driver
//   if (!boot.LoadScene()) return 1;
//   boot.GetRuntime().Run();
//
// Members go in reverse: the hosted services leave first, then the online ones, then the run
// time shuts down.
#include "engine/render/Platform.h"
#include "engine/runtime/Runtime.h"
#include "game/online/OnlineServices.h"
#include "game/services/HostedServices.h"

#include <optional>

namespace kl {

// A window, or the headless target when SDL's video driver is the dummy one: the same code
// path either way.
Display GameDisplay();

// Registers the game's component types and asset kinds with `runtime`, as the boot does.
void RegisterGameTypes(Runtime& runtime);

struct BootOptions {
    Display display = GameDisplay();
    int width = 540;   // the window in points, or the headless target in pixels
    int height = 960;
};

class Boot {
public:
    explicit Boot(BootOptions options = {});
    // With these settings for the hosted services instead of content/settings/services.json.
    Boot(BootOptions options, const LocalServicesSettings& services);
    Boot(const Boot&) = delete;
    Boot& operator=(const Boot&) = delete;

    Runtime& GetRuntime() { return runtime_; }
    OnlineServices& Online() { return online_; }
    HostedServices& Hosted() { return hosted_; }

    // Instantiates content/scene.json (after reading the asset catalogue); false, after a
    // log line naming the file, when the scene cannot be read.
    bool LoadScene();

private:
    Boot(BootOptions options, std::optional<LocalServicesSettings> services);

    Runtime runtime_;
    OnlineServices online_;
    HostedServices hosted_;
};

}  // namespace kl
