/*
 * Builds the run time's systems, hands them to the scene as one Services bundle and drives them
 * through a frame of fixed order. Real time enters through Pace, which measures it; StepFrame
 * takes whatever seconds it is given. Quit only sets a flag that Pace tests between frames, so the
 * rest of the current frame still runs, and StepFrames ignores it.
 */
#include "engine/runtime/Runtime.h"

#include "engine/anim/AnimComponents.h"
#include "engine/effects/EffectsComponents.h"
#include "engine/input/InputComponents.h"
#include "engine/physics/PhysicsContent.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Sprite.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/UiComponents.h"

#include <chrono>
#include <thread>

namespace kl {

Runtime::Runtime(RuntimeOptions options, std::filesystem::path storeFile) : store_(std::move(storeFile)) {
    // The run time's own component types and asset kinds; the game adds its own.
    RegisterRenderComponents(components_);
    RegisterInputComponents(components_);
    RegisterPhysicsComponents(components_);
    RegisterUiComponents(components_);
    RegisterAnimComponents(components_, assets_);
    RegisterEffectsComponents(components_);
    assets_.RegisterLoader<Sprite>(&Sprite::Load);
    assets_.RegisterLoader<SpriteAtlas>(&SpriteAtlas::Load);
    platform_ = std::make_unique<Platform>(PlatformOptions{options.display, options.width, options.height});
    input_ = std::make_unique<Input>(*platform_);
    input_->OnQuit.Add([this] { Quit(); });
    physics_ = std::make_unique<PhysicsWorld>();
    renderer_ = std::make_unique<Renderer>(scene_, *platform_);
    // The renderer's debug overlay shows the physics outlines; F3 switches it on and off.
    renderer_->SetDebugLines([this] { return physics_->DebugLines(); });
    // The handler lives only as long as its subscription, hence the member.
    debugOverlayKey_ = afterFrame_.Add([this] {
        if (input_->GetKeyDown(Key::F3)) renderer_->ToggleDebugOverlay();
    });
    audio_ = std::make_unique<Audio>(assets_, components_);
    // Needs every system above to exist, so it is built last, just before the scene is served.
    services_ = std::make_unique<Services>(clock_, scheduler_, store_, components_, assets_, tweens_, *input_,
                                           *physics_, *platform_, *renderer_, *audio_, afterFrame_);
    scene_.Serve(*services_);
}

// Members are destroyed in reverse order of declaration, so services_ is freed well before scene_.
Runtime::~Runtime() {
    // Destroy steps may still call on the services, so the scene goes first.
    scene_.DestroyAll();
}

void Runtime::StepFrame(float seconds) {
    clock_.BeginFrame(seconds);
    input_->ReadFrame();
    // A frame may owe no physics step or several. First-frame steps run before each one and again
    // below, so a frame that owes none still runs them before its frame steps.
    for (int steps = clock_.TakeOwedPhysicsSteps(); steps > 0; --steps) {
        scene_.RunFirstFrameSteps();
        scene_.RunPhysicsSteps();
        physics_->Step();
    }
    scene_.RunFirstFrameSteps();
    scene_.RunFrameSteps();
    afterFrame_.Run();
    // Finished loads first, so they wake their awaiting routines in the same frame.
    assets_.Pump();
    scheduler_.Resume();
    servicePumps_.Run();
    tweens_.Advance(clock_.DeltaTime());
    scene_.RunLateFrameSteps();
    audio_->Sync();
    // Before rendering, so that what was destroyed during this frame is not drawn.
    scene_.RunDeferredDestroys();
    renderer_->RenderFrame();
}

void Runtime::StepFrames(int count, float seconds) {
    for (int i = 0; i < count; ++i) StepFrame(seconds);
}

void Runtime::Run() {
    Pace([this](float seconds) {
        StepFrame(seconds);
        return true;
    });
}

void Runtime::Pace(const std::function<bool(float seconds)>& frame) {
    using clock = std::chrono::steady_clock;
    // Set just before the loop, so the first frame gets almost zero seconds.
    auto last = clock::now();
    while (!quit_) {
        auto now = clock::now();
        float seconds = std::chrono::duration<float>(now - last).count();
        last = now;
        if (!frame(seconds)) break;
        int fps = clock_.TargetFrameRate();
        if (fps > 0) {
            // Counted from the frame's start, so its own work uses up part of the wait: at 60 fps,
            // a frame that took 10 ms sleeps about 6.7 ms. After an overrun the sleep returns at
            // once, and the extra time shows up in the next frame's seconds.
            auto next = now + std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(1.0 / fps));
            std::this_thread::sleep_until(next);
        }
    }
}

}  // namespace kl
