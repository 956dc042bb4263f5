// The physics step through the run time (the components' physics steps, the node-to-body
// sync, the Box2D step, the trigger contacts) against raw Box2D with the same bodies,
// fixtures, filtering and joints and the same anchor motion, on two scenes: the reference
// rope scene (bench/ReferenceScene.h) and the game's busiest rope stage. The run prints the
// ratio of each to raw Box2D at its end.
//
//   build/bench/bench_stage_step [--benchmark_filter=...]
//   build/bench/bench_stage_step --steps=3000 --only=engine|frame|raw   (for callgrind: the
//                                 reference scene stepped that often, nothing else)
#include "bench/RawWorld.h"
#include "bench/ReferenceScene.h"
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

#include <cstdio>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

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

// The reference scene's physics step alone, as the frame loop runs it.
void ReferencePhysicsStep(benchmark::State& state) {
    spdlog::set_level(spdlog::level::err);
    kl::bench::ReferenceScene scene;
    kl::Runtime& runtime = scene.GetRuntime();
    for (auto _ : state) {
        runtime.GetScene().RunPhysicsSteps();
        runtime.Physics().Step();
    }
    state.counters["spike contacts"] = scene.SpikeContacts();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(ReferencePhysicsStep);

// A whole frame of the reference scene holding one physics step: scene hooks, tweens,
// routines and the physics.
void ReferenceFrameOfOneStep(benchmark::State& state) {
    spdlog::set_level(spdlog::level::err);
    kl::bench::ReferenceScene scene;
    for (auto _ : state) scene.GetRuntime().StepFrame(kl::Clock::kPhysicsStep);
    state.counters["spike contacts"] = scene.SpikeContacts();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(ReferenceFrameOfOneStep);

void ReferenceRawBox2DStep(benchmark::State& state) {
    spdlog::set_level(spdlog::level::err);
    kl::bench::ReferenceScene scene;
    kl::bench::RawReferenceScene raw(scene);
    for (auto _ : state) raw.Step();
    state.counters["spike contacts"] = raw.SpikeContacts();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(ReferenceRawBox2DStep);

// Prints the runs as usual, then each run time benchmark's time over its raw Box2D one.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                perStep_[run.benchmark_name()] = run.GetAdjustedCPUTime();
        ConsoleReporter::ReportRuns(runs);
    }
    void PrintRatios() const {
        struct Pair {
            const char* what;
            const char* ours;
            const char* raw;
        };
        for (Pair p : {Pair{"reference scene, physics step", "ReferencePhysicsStep", "ReferenceRawBox2DStep"},
                       Pair{"reference scene, whole frame", "ReferenceFrameOfOneStep", "ReferenceRawBox2DStep"},
                       Pair{"stage 4, physics step", "StagePhysicsStep", "RawBox2DStep"},
                       Pair{"stage 4, whole frame", "StageFrameOfOneStep", "RawBox2DStep"}}) {
            auto ours = perStep_.find(p.ours), raw = perStep_.find(p.raw);
            if (ours == perStep_.end() || raw == perStep_.end()) continue;
            std::printf("%-32s %.2f x raw Box2D\n", p.what, ours->second / raw->second);
        }
    }

private:
    std::map<std::string, double> perStep_;
};

// Steps the reference scene `steps` times one way and nothing else, so an instruction count
// of the whole process, less that of 0 steps, is the cost of the steps.
int FixedSteps(long steps, std::string_view only) {
    spdlog::set_level(spdlog::level::err);
    kl::bench::ReferenceScene scene;
    kl::Runtime& runtime = scene.GetRuntime();
    if (only == "raw") {
        kl::bench::RawReferenceScene raw(scene);
        for (long i = 0; i < steps; ++i) raw.Step();
    } else if (only == "engine") {
        for (long i = 0; i < steps; ++i) {
            runtime.GetScene().RunPhysicsSteps();
            runtime.Physics().Step();
        }
    } else if (only == "frame") {
        for (long i = 0; i < steps; ++i) runtime.StepFrame(kl::Clock::kPhysicsStep);
    } else {
        std::fprintf(stderr, "--only expects engine, frame or raw\n");
        return 2;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    long steps = -1;
    std::string_view only = "engine";
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg.starts_with("--steps=")) steps = std::stol(std::string(arg.substr(8)));
        if (arg.starts_with("--only=")) only = arg.substr(7);
    }
    if (steps >= 0) return FixedSteps(steps, only);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
