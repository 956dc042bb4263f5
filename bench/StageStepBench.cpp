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
#include "game/stage/ControlLaw.h"
#include "game/stage/EnvironmentInteractor.h"
#include "game/stage/Rope.h"
#include "game/stage/StageController.h"
#include "game/stagerun/StageRun.h"

#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>

#include <stdexcept>

namespace {

// The rope stage with the most hazards: crossing, reversed and late spikes.
constexpr const char* kStage = "stages/stage-04.json";
// The anchor goes down and up at full speed, turning every 40 steps, and the man swings
// and bounces on the rope among the hazards.
constexpr int kTurnSteps = 40;

float Sweep(std::int64_t step) { return (step / kTurnSteps) % 2 == 0 ? -1.0f : 1.0f; }

void FailIfEnded(benchmark::State& state, const kl::StageRun& run) {
    if (run.Ended()) state.SkipWithError("the run ended: the bench no longer measures play");
}

struct EngineStage {
    kl::Runtime runtime;
    kl::StageRun run{runtime};
    EngineStage() {
        spdlog::set_level(spdlog::level::err);
        kl::RegisterStageContent(runtime);
        if (!run.Start(kStage)) throw std::runtime_error("the bench stage does not load");
        // The man loses his marker, so the stage stays in play however long the bench runs:
        // his contacts with spikes and goals are still found and delivered, only unheeded.
        auto& rope = *run.Controller().GetNode().FindInChildren<kl::Rope>();
        runtime.GetScene().Destroy(*rope.Interactor());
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
        input.InjectAxis("Vertical", Sweep(step++));
        input.ReadFrame();
        scene.RunPhysicsSteps();
        world.Step();
    }
    FailIfEnded(state, stage.run);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(StagePhysicsStep);

// A whole frame of exactly one physics step: the step plus tweens, routines and the rest.
void StageFrameOfOneStep(benchmark::State& state) {
    EngineStage stage;
    kl::Input& input = stage.runtime.GetInput();
    std::int64_t step = 0;
    for (auto _ : state) {
        input.InjectAxis("Vertical", Sweep(step++));
        stage.runtime.StepFrame(kl::Clock::kPhysicsStep);
    }
    FailIfEnded(state, stage.run);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(StageFrameOfOneStep);

// Raw Box2D: the same bodies, the control point driven by velocity along the path the
// control law gives for the same input, as the run time drives it. The hazards stand still
// in both: the physics step alone moves nothing that a tween would.
void RawBox2DStep(benchmark::State& state) {
    EngineStage stage;
    kl::bench::RawWorld raw(stage.runtime.Physics().Raw());
    kl::Rope& rope = *stage.run.Controller().GetNode().FindInChildren<kl::Rope>();
    b2Body* control = raw.CopyOf(rope.ControlledTransform()->Get<kl::Body>()->Raw());
    kl::Vec3 point = rope.CurrentPosition();
    const float step = kl::Clock::kPhysicsStep;
    std::int64_t count = 0;
    for (auto _ : state) {
        kl::Vec3 next = kl::StepInsideBox(point, kl::ControlDelta({0, Sweep(count++)}, rope.MoveSpeed(), step));
        control->SetLinearVelocity({(next.x - point.x) / step, (next.y - point.y) / step});
        point = next;
        raw.World().Step(step, kl::PhysicsWorld::kVelocityIterations, kl::PhysicsWorld::kPositionIterations);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(RawBox2DStep);

}  // namespace

BENCHMARK_MAIN();
