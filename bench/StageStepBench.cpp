// One stage's physics step: through the run time (the stage controller's control law, the
// node-to-body sync, the Box2D step, the trigger contacts) and in raw Box2D with the same
// bodies, fixtures and joints and the same anchor motion. The ratio of the two is the run
// time's cost over Box2D's.
//
//   build/bench/bench_stage_step [--benchmark_filter=...]
#include "bench/RawWorld.h"
#include "engine/physics/Body.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/Runtime.h"
#include "game/stage/Rope.h"
#include "game/stage/StageController.h"
#include "tools/stage/StageRun.h"

#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>

#include <stdexcept>

namespace {

// The rope stage with the most hazards: crossing, reversed and late spikes.
constexpr const char* kStage = "stages/stage-04.json";
// The anchor sweeps left and right at full speed, turning every 40 steps.
constexpr int kTurnSteps = 40;

float Sweep(std::int64_t step) { return (step / kTurnSteps) % 2 == 0 ? 1.0f : -1.0f; }

struct EngineStage {
    kl::Runtime runtime;
    kl::StageRun run{runtime};
    EngineStage() {
        spdlog::set_level(spdlog::level::err);
        kl::RegisterStageContent(runtime);
        if (!run.Start(kStage)) throw std::runtime_error("the bench stage does not load");
        run.Frame({});  // first-frame steps: the rope's snapshot, the hazards' loops
    }
};

// The physics step alone, as the frame loop runs it: components' steps, then the world's.
void StagePhysicsStep(benchmark::State& state) {
    EngineStage stage;
    kl::Scene& scene = stage.runtime.GetScene();
    kl::PhysicsWorld& world = stage.runtime.Physics();
    kl::Input& input = stage.runtime.GetInput();
    std::int64_t step = 0;
    for (auto _ : state) {
        input.InjectAxis("Horizontal", Sweep(step++));
        input.ReadFrame();
        scene.RunPhysicsSteps();
        world.Step();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(StagePhysicsStep);

// A whole frame of exactly one physics step: the step plus tweens, routines and the rest.
void StageFrameOfOneStep(benchmark::State& state) {
    EngineStage stage;
    kl::Input& input = stage.runtime.GetInput();
    std::int64_t step = 0;
    for (auto _ : state) {
        input.InjectAxis("Horizontal", Sweep(step++));
        stage.runtime.StepFrame(kl::Clock::kPhysicsStep);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(StageFrameOfOneStep);

// Raw Box2D: the same bodies, the control point driven by velocity as the run time drives
// it, the kinematic hazards moving at a steady speed.
void RawBox2DStep(benchmark::State& state) {
    EngineStage stage;
    kl::bench::RawWorld raw(stage.runtime.Physics().Raw());
    const b2Body* original = stage.run.Controller().GetNode().FindInChildren<kl::Rope>()->ControlledTransform()
                                 ->Get<kl::Body>()->Raw();
    b2Body* control = raw.CopyOf(original);
    float speed = stage.run.Controller().GetNode().FindInChildren<kl::Rope>()->MoveSpeed();
    std::int64_t step = 0;
    for (auto _ : state) {
        float h = Sweep(step++);
        control->SetLinearVelocity({h * speed, 0});
        for (b2Body* body : raw.Kinematic())
            if (body != control) body->SetLinearVelocity({h * 2.5f, 0});
        raw.World().Step(kl::Clock::kPhysicsStep, kl::PhysicsWorld::kVelocityIterations,
                         kl::PhysicsWorld::kPositionIterations);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(RawBox2DStep);

}  // namespace

BENCHMARK_MAIN();
