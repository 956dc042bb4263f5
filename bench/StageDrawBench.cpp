// A whole frame of a stage drawn offscreen at full-HD portrait by the software renderer:
// the render phase alone (clear, cameras, every drawable, present), on a stage already
// played for a few frames so every texture it draws is made.
//
//   build/bench/bench_stage_draw
#include "engine/runtime/Runtime.h"
#include "game/stagerun/StageRun.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>
#include <spdlog/spdlog.h>

#include <stdexcept>

namespace {

// On a shared machine the quickest of several runs is the one least disturbed by others.
double Quickest(const std::vector<double>& runs) { return *std::min_element(runs.begin(), runs.end()); }

// The stage with the most sprites on screen: a row of spikes, the rope, two goals.
constexpr const char* kStage = "stages/stage-06.json";
constexpr int kWidth = 1080;
constexpr int kHeight = 1920;
constexpr int kWarmFrames = 3;

void StageFrameDrawn(benchmark::State& state) {
    spdlog::set_level(spdlog::level::err);
    kl::Runtime runtime({kl::Display::Headless, kWidth, kHeight});
    kl::RegisterStageContent(runtime);
    kl::StageRun run(runtime);
    if (!run.Start(kStage)) throw std::runtime_error("the bench stage does not load");
    for (int i = 0; i < kWarmFrames; ++i) run.Frame({});
    kl::Renderer& renderer = runtime.GetRenderer();
    for (auto _ : state) renderer.RenderFrame();
}
BENCHMARK(StageFrameDrawn)->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ComputeStatistics("min", Quickest);

}  // namespace

BENCHMARK_MAIN();
