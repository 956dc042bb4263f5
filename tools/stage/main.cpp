// kitline-stage: plays one stage template, in a window with the arrow keys or headless from
// a replay, and prints the run as one JSON line:
//   {"stage":"stages/stage-01.json","outcome":"goal","frame":412,"time":6.8667,"man":[1.9,12.1]}
// The outcome is "goal", "death" or "none" (frame and time are then null). Headless, it
// runs to the replay's last frame (600 frames without one) unless --frames says otherwise;
// in a window, in real time until the window closes, Escape, or --frames. In a window F3 shows the
// colliders and joints. The exit status is 0 for a clean run, 1 when the run logged an
// error (a stage that lost parts to bad content) or an output could not be written, and 2
// for a bad command line, a replay that is not one, or a file that gives no stage.
#include "engine/log/Log.h"
#include "engine/runtime/Runtime.h"
#include "tools/stage/DriverOptions.h"
#include "game/stagerun/Replay.h"
#include "game/stagerun/StageRun.h"

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <exception>
#include <functional>
#include <iostream>
#include <limits>
#include <memory>
#include <mutex>

namespace {

// Counts the error lines of the run: a stage that lost a component to bad content still
// plays, but its outcome says nothing about the stage as written.
class ErrorCount : public spdlog::sinks::base_sink<std::mutex> {
public:
    int Count() {
        std::lock_guard lock(mutex_);
        return count_;
    }

protected:
    void sink_it_(const spdlog::details::log_msg& message) override {
        if (message.level >= spdlog::level::err) ++count_;
    }
    void flush_() override {}

private:
    int count_ = 0;
};

constexpr long kHeadlessFrames = 600;

long FrameLimit(const kl::DriverOptions& options, const std::optional<kl::Replay>& replay) {
    if (options.frames) return *options.frames;
    if (!options.headless) return std::numeric_limits<long>::max();
    return replay ? replay->LastFrame() + 1 : kHeadlessFrames;
}

// Headless runs draw only when a screenshot is wanted; a window always draws.
kl::Display ChooseDisplay(const kl::DriverOptions& options) {
    if (!options.headless) return kl::Display::Window;
    return options.screenshot.empty() ? kl::Display::None : kl::Display::Headless;
}

int Play(const kl::DriverOptions& options) {
    if (!kl::CheckOutputPaths(options)) return 2;
    std::optional<kl::Replay> replay;
    if (!options.input.empty()) {
        replay = kl::Replay::Load(options.input);
        if (!replay) return 2;
    }
    kl::Runtime runtime({ChooseDisplay(options), 540, 960});
    kl::RegisterStageContent(runtime);
    kl::StageRun run(runtime);
    if (!run.Start(options.stage)) return 2;

    kl::Replay recorded;
    long limit = FrameLimit(options, replay);
    // A frame of the stage: always the same 1/60 s of game time, whatever the wall clock did.
    std::function<bool(float)> frame = [&](float) {
        if (run.FrameCount() >= limit || runtime.QuitRequested()) return false;
        long at = run.FrameCount();
        run.Frame(replay ? replay->AxesAt(at) : kl::Vec2{});
        recorded.Record(at, run.Axes());
        return options.headless || !runtime.GetInput().GetKeyDown(kl::Key::Escape);
    };
    if (options.headless) {
        while (frame(kl::StageRun::kFrameSeconds)) {
        }
    } else {
        runtime.Pace(frame);
    }
    recorded.End(run.FrameCount() - 1);

    int status = 0;
    if (!options.record.empty() && !recorded.Save(options.record)) status = 1;
    if (!options.screenshot.empty() && !runtime.GetRenderer().SaveScreenshot(options.screenshot)) status = 1;
    std::cout << run.Summary(options.stage) << std::endl;
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    // Stdout carries the run's one JSON line; the log goes to stderr.
    auto errors = std::make_shared<ErrorCount>();
    auto console = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
    spdlog::set_default_logger(std::make_shared<spdlog::logger>("kitline-stage", spdlog::sinks_init_list{console, errors}));
    auto options = kl::DriverOptions::Parse(std::vector<std::string>(argv + 1, argv + argc));
    if (!options) return 2;
    int status = 0;
    try {
        status = Play(*options);
    } catch (const std::exception& e) {
        kl::log::Error("kitline-stage stops: {}", e.what());
        status = 1;
    }
    if (status == 0 && errors->Count() > 0) {
        std::cerr << "kitline-stage: the run logged " << errors->Count() << " error(s)\n";
        status = 1;
    }
    return status;
}
