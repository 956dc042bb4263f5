// Start-up as a player or a tool meets it: whole processes, from exec to exit.
//   GameToFirstFrame  the game's scene, headless, from process start to its first frame
//   StageDriverStartUp  kitline-stage loading stage 6 headless and stopping before a frame
//
//   build/bench/bench_start_up
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

// On a shared machine the quickest of several runs is the one least disturbed by others.
double Quickest(const std::vector<double>& runs) { return *std::min_element(runs.begin(), runs.end()); }

// Runs the program to its end with the dummy video and audio drivers, its output dropped.
void RunProcess(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int failed = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    int status = 0;
    if (failed != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("cannot run " + args[0]);
}

// Times each run too: the quickest, as a counter, is the figure least disturbed by others.
void TimeRuns(benchmark::State& state, const std::vector<std::string>& args) {
    double quickest = 1e9;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        RunProcess(args);
        quickest = std::min(quickest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["quickest_ms"] = quickest;
}

void Headless() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

void GameToFirstFrame(benchmark::State& state) {
    Headless();
    TimeRuns(state, {KITLINE_GAME_FIRST_FRAME});
}
BENCHMARK(GameToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()
    ->Repetitions(5)
    ->ComputeStatistics("min", Quickest);

void StageDriverStartUp(benchmark::State& state) {
    Headless();
    TimeRuns(state, {KITLINE_STAGE_DRIVER, "--stage", "stages/stage-06.json", "--headless", "--frames", "0"});
}
BENCHMARK(StageDriverStartUp)->Unit(benchmark::kMillisecond)->UseRealTime()
    ->Repetitions(5)
    ->ComputeStatistics("min", Quickest);

}  // namespace

BENCHMARK_MAIN();
