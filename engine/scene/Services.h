#pragma once
// The run time's services, one explicit set, every one there for the run time's whole life:
// a component reaches them with GetScene().GetServices(), e.g.
//   GetScene().GetServices().tweens.Move(GetNode(), target, 0.5f);
// Without a display the platform and the renderer are those of the no-display driver, so
// no component asks whether there is one. Include the header of each service you call.
//
// The game's own services (game/online/GameServices.h) ride along in `game` once the game
// joins them; the run time knows nothing of what they are.
#include <stdexcept>

namespace kl {

class Assets;
class Audio;
class Clock;
class Input;
class PhysicsWorld;
class Platform;
class Renderer;
class Scheduler;
class Store;
class Tick;
class Tweens;
struct GameServices;
namespace content {
class Registry;
}

struct Services {
    Clock& clock;
    Scheduler& routines;
    Store& store;
    content::Registry& components;
    Assets& assets;
    Tweens& tweens;
    Input& input;
    PhysicsWorld& physics;
    Platform& platform;
    Renderer& renderer;
    Audio& audio;
    // Runs right after each frame's per-frame steps, for work that follows them (a key
    // that switches the debug overlay, a player stepping a video).
    Tick& afterFrame;
    GameServices* game = nullptr;

    // The game's services; throws std::logic_error where the game has not joined them.
    GameServices& Game() const {
        if (game == nullptr) throw std::logic_error("the game's services have not joined this run time");
        return *game;
    }
};

}  // namespace kl
