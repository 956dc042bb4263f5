#pragma once
// The run time the game's components live in: one clock, one routine scheduler, one scene
// and the frame loop that drives them (its order is in engine/time/FrameLoop.h). Tests and
// tools step it frame by frame on a manual clock; the game runs it in real time.
#include "engine/assets/Assets.h"
#include "engine/audio/Audio.h"
#include "engine/content/Registry.h"
#include "engine/input/Input.h"
#include "engine/render/Platform.h"
#include "engine/render/Renderer.h"
#include "engine/routine/Scheduler.h"
#include "engine/scene/Scene.h"
#include "engine/store/Store.h"
#include "engine/time/Clock.h"
#include "engine/time/FrameLoop.h"
#include "engine/tween/Tweens.h"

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
    explicit Runtime(RuntimeOptions options = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    Clock& GetClock() { return clock_; }
    Scheduler& Routines() { return scheduler_; }
    Scene& GetScene() { return scene_; }
    FrameLoop& Loop() { return loop_; }
    Store& GetStore() { return store_; }
    Tweens& GetTweens() { return tweens_; }
    content::Registry& Components() { return components_; }
    Assets& GetAssets() { return assets_; }
    Input& GetInput() { return *input_; }
    // Null without a display.
    Platform* GetPlatform() { return platform_.get(); }
    Renderer* GetRenderer() { return renderer_.get(); }
    PhysicsWorld& Physics() { return *physics_; }

    // Runs one frame of `seconds` of real time (the manual clock).
    void StepFrame(float seconds = 1.0f / 60.0f);
    void StepFrames(int count, float seconds = 1.0f / 60.0f);
    // Runs frames in real time at the clock's target frame rate until `Quit`.
    void Run();
    void Quit() { quit_ = true; }
    bool QuitRequested() const { return quit_; }

private:
    // The store outlives the scene: it saves on an orderly exit, after every destroy step.
    Store store_{Store::DefaultFile()};
    Clock clock_;
    Scheduler scheduler_{clock_};
    Scene scene_{scheduler_};
    FrameLoop loop_{clock_};
    Tweens tweens_{scene_, clock_, loop_};
    content::Registry components_;
    // Made before the routine phase's other work is added, so finished loads wake their
    // awaiting routines in the same frame.
    Assets assets_{scene_, clock_, loop_, components_};
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<Platform> platform_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<Audio> audio_;
    bool quit_ = false;
};

}  // namespace kl
