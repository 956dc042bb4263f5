#pragma once
// The run time the game's components live in: one clock, one routine scheduler, one scene,
// the systems that serve it (engine/scene/Services.h) and the frame that drives them all
// (StepFrame; its order is in engine/time/FrameLoop.h). Tests and tools step it frame by
// frame on a manual clock; the game runs it in real time.
#include "engine/assets/Assets.h"
#include "engine/audio/Audio.h"
#include "engine/content/Registry.h"
#include "engine/input/Input.h"
#include "engine/render/Platform.h"
#include "engine/render/Renderer.h"
#include "engine/routine/Scheduler.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Services.h"
#include "engine/store/Store.h"
#include "engine/time/Clock.h"
#include "engine/time/FrameLoop.h"
#include "engine/tween/Tweens.h"

#include <filesystem>
#include <functional>
#include <memory>

namespace kl {

class PhysicsWorld;

// What the run time draws to: nothing (the default, for tests of logic), SDL's dummy
// driver with an offscreen target of width x height pixels, or a window of that size.
struct RuntimeOptions {
    Display display = Display::None;
    int width = 540;
    int height = 960;
};

class Runtime {
public:
    // The store keeps its values in `storeFile`: the player's own unless a test or another
    // device's session names another.
    explicit Runtime(RuntimeOptions options = {}, std::filesystem::path storeFile = Store::DefaultFile());
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    Services& GetServices() { return *services_; }
    Clock& GetClock() { return clock_; }
    Scheduler& Routines() { return scheduler_; }
    Scene& GetScene() { return scene_; }
    Store& GetStore() { return store_; }
    Tweens& GetTweens() { return tweens_; }
    content::Registry& Components() { return components_; }
    Assets& GetAssets() { return assets_; }
    Input& GetInput() { return *input_; }
    // Without a display, those of the no-display driver: they draw nothing.
    Platform& GetPlatform() { return *platform_; }
    Renderer& GetRenderer() { return *renderer_; }
    PhysicsWorld& Physics() { return *physics_; }

    // The game's services, carried for the game's components (Services::Game); null: none.
    void JoinGameServices(GameServices* game) { services_->game = game; }
    // A game service's request pump, run in each frame's routine phase after the routines,
    // for as long as the subscription lives.
    [[nodiscard]] Tick::Subscription AddServicePump(std::function<void()> pump) {
        return servicePumps_.Add(std::move(pump));
    }
    // Work run right after each frame's per-frame steps, for as long as the subscription lives.
    [[nodiscard]] Tick::Subscription AddAfterFrame(std::function<void()> work) { return afterFrame_.Add(std::move(work)); }

    // Runs one frame of `seconds` of real time (the manual clock): the whole frame, in order.
    void StepFrame(float seconds = 1.0f / 60.0f);
    void StepFrames(int count, float seconds = 1.0f / 60.0f);
    // Runs frames in real time at the clock's target frame rate until `Quit`.
    void Run();
    // The real-time loop: calls `frame` with the real seconds since the last call, then
    // waits out the rest of the clock's target frame time, until `frame` returns false or
    // `Quit`. `frame` steps the run time itself; Run is the plain case.
    void Pace(const std::function<bool(float seconds)>& frame);
    void Quit() { quit_ = true; }
    bool QuitRequested() const { return quit_; }

private:
    // The store outlives the scene: it saves on an orderly exit, after every destroy step.
    Store store_;
    Clock clock_;
    Scheduler scheduler_{clock_};
    Scene scene_{scheduler_};
    Tweens tweens_;
    content::Registry components_;
    Assets assets_{scene_, clock_, components_};
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<Platform> platform_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<Audio> audio_;
    Tick afterFrame_;
    Tick servicePumps_;
    Tick::Subscription debugOverlayKey_;
    std::unique_ptr<Services> services_;
    bool quit_ = false;
};

}  // namespace kl
