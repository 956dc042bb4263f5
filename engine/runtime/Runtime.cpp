#include "engine/runtime/Runtime.h"

#include "engine/input/InputComponents.h"
#include "engine/physics/PhysicsContent.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/UiComponents.h"
#include "engine/video/VideoComponents.h"

#include <chrono>
#include <thread>

namespace kl {

Runtime::Runtime(RuntimeOptions options) {
    scene_.Provide(clock_);
    scene_.Provide(scheduler_);
    scene_.Provide(*this);
    scene_.Provide(store_);
    scene_.Provide(components_);
    // The run time's own component types and asset kinds; the game adds its own.
    RegisterRenderComponents(components_);
    RegisterInputComponents(components_);
    RegisterPhysicsComponents(components_);
    RegisterUiComponents(components_);
    assets_.RegisterLoader<Sprite>(&Sprite::Load);
    assets_.RegisterLoader<RenderTexture>(&RenderTexture::Load);
    assets_.RegisterLoader<SpriteAtlas>(&SpriteAtlas::Load);
    if (options.display != Display::None) {
        platform_ = std::make_unique<Platform>(PlatformOptions{options.display, options.width, options.height});
        scene_.Provide(*platform_);
    }
    input_ = std::make_unique<Input>(scene_, loop_, platform_.get());
    input_->OnQuit.Add([this] { Quit(); });
    physics_ = std::make_unique<PhysicsWorld>(scene_, loop_);
    if (platform_) renderer_ = std::make_unique<Renderer>(scene_, loop_, *platform_);
    // The renderer's debug overlay, when switched on, shows the physics outlines.
    if (renderer_) renderer_->SetDebugLines([this] { return physics_->DebugLines(); });
    loop_.Add(Phase::PhysicsFirstFrame, [this] { scene_.RunFirstFrameSteps(); });
    loop_.Add(Phase::ComponentPhysics, [this] { scene_.RunPhysicsSteps(); });
    loop_.Add(Phase::FirstFrame, [this] { scene_.RunFirstFrameSteps(); });
    loop_.Add(Phase::Frame, [this] { scene_.RunFrameSteps(); });
    loop_.Add(Phase::Routines, [this] { scheduler_.Resume(); });
    loop_.Add(Phase::LateFrame, [this] { scene_.RunLateFrameSteps(); });
    loop_.Add(Phase::Destroy, [this] { scene_.RunDeferredDestroys(); });
    audio_ = std::make_unique<Audio>(scene_, loop_, assets_, components_);  // after the late steps it follows
    RegisterVideo(assets_, components_);
}

Runtime::~Runtime() {
    // Destroy steps may still call on the services, so the scene goes first.
    scene_.DestroyAll();
}

void Runtime::StepFrame(float seconds) { loop_.RunFrame(seconds); }

void Runtime::StepFrames(int count, float seconds) {
    for (int i = 0; i < count; ++i) StepFrame(seconds);
}

void Runtime::Run() {
    using clock = std::chrono::steady_clock;
    auto last = clock::now();
    clock_.SetRealTime(true);
    while (!quit_) {
        auto now = clock::now();
        float seconds = std::chrono::duration<float>(now - last).count();
        last = now;
        StepFrame(seconds);
        int fps = clock_.TargetFrameRate();
        if (fps > 0) {
            auto next = now + std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(1.0 / fps));
            std::this_thread::sleep_until(next);
        }
    }
}

}  // namespace kl
