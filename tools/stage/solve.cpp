// kitline-stage-solve: finds a replay that clears a stage, by a seeded local search over
// keyboard input, each candidate played headless from the start exactly as the driver
// plays a replay. Stages are designed by hand; this only finds (and proves) a way through.
//
//   kitline-stage-solve --stage stages/stage-01.json --out stage-01.replay [--seed N]
//                       [--runs N] [--frames N] [--jitter N] [--wait N]
//
// With --wait N no key is pressed in the first N frames, as a player takes a moment to
// start (and a scripted keyboard needs, to line up with the first frame).
// With --jitter N a plan counts only when it also clears the stage with every key change
// moved by up to N frames either way (a few fixed variants), so a player pressing the
// keys a little early or late gets through too. Prints one line per improvement and the
// best run's JSON line at the end; exits 0 when the best run reaches a goal, 1 when none
// did, and 2, writing nothing, for a bad command line or a stage that cannot be played.
#include "engine/log/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"
#include "game/stage/DestinationTrigger.h"
#include "tools/stage/DriverOptions.h"
#include "game/stagerun/Replay.h"
#include "game/stagerun/StageRun.h"

#include <SDL.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

struct Segment {
    int h = 0;
    int v = 0;
    int frames = 1;
};
using Plan = std::vector<Segment>;

struct Score {
    double value = -std::numeric_limits<double>::infinity();
    kl::Replay replay;
    std::string summary;
};

struct Settings {
    std::string stage;
    std::string out;
    unsigned seed = 1;
    int runs = 2000;
    long frames = 900;
    int jitter = 0;
    long wait = 0;
};

constexpr int kJitterVariants = 6;

kl::Vec2 AxesAt(const Plan& plan, long frame) {
    long start = 0;
    for (const Segment& s : plan) {
        if (frame < start + s.frames) return {static_cast<float>(s.h), static_cast<float>(s.v)};
        start += s.frames;
    }
    return {};
}

double Distance(kl::Vec2 a, kl::Vec2 b) { return (a - b).Length(); }

// Plays the plan from the start. A goal scores by how early it came; otherwise by how near
// the man came to a goal, less for a death.
Score PlayOnce(const Settings& settings, const Plan& plan) {
    kl::Runtime runtime;
    kl::RegisterStageContent(runtime);
    kl::StageRun run(runtime);
    Score score;
    if (!run.Start(settings.stage)) return score;
    std::vector<kl::Vec2> goals;
    for (auto* goal : runtime.GetScene().FindAll<kl::DestinationTrigger>()) {
        kl::Vec3 p = goal->GetNode().Position();
        goals.push_back({p.x, p.y});
    }
    double nearest = 1e9;
    while (run.FrameCount() < settings.frames && run.Outcome().kind == "none") {
        long frame = run.FrameCount();
        run.Frame(frame < settings.wait ? kl::Vec2{} : AxesAt(plan, frame - settings.wait));
        score.replay.Record(frame, run.Axes());
        for (kl::Vec2 g : goals) nearest = std::min(nearest, Distance(run.ManPosition(), g));
    }
    // A few frames more, so the replay's end shows the outcome's first moments.
    for (int i = 0; i < 30 && run.FrameCount() < settings.frames + 30; ++i) {
        long frame = run.FrameCount();
        run.Frame({});
        score.replay.Record(frame, run.Axes());
    }
    score.replay.End(run.FrameCount() - 1);
    const auto& outcome = run.Outcome();
    if (outcome.kind == "goal") score.value = 1e6 - outcome.frame;
    else if (outcome.kind == "death") score.value = -1000 * nearest - 5000 + outcome.frame;
    else score.value = -1000 * nearest;
    score.summary = run.Summary(settings.stage);
    return score;
}

// The plan as a player might press it: each key change up to `jitter` frames early or late.
Plan Jittered(const Plan& plan, int jitter, unsigned variant) {
    std::mt19937 random(variant * 7919u + 17u);
    std::uniform_int_distribution<int> shift(-jitter, jitter);
    Plan out = plan;
    for (std::size_t i = 0; i + 1 < out.size(); ++i) {
        int s = shift(random);
        s = std::clamp(s, 1 - out[i].frames, out[i + 1].frames - 1);
        out[i].frames += s;
        out[i + 1].frames -= s;
    }
    return out;
}

// The exact plan's run, scored by the worst of it and its jittered variants.
Score Play(const Settings& settings, const Plan& plan) {
    Score score = PlayOnce(settings, plan);
    if (settings.jitter <= 0) return score;
    // Only a plan that clears the stage exactly is worth trying with a shaky hand.
    for (unsigned v = 1; v < kJitterVariants && score.value > 0; ++v)
        score.value = std::min(score.value, PlayOnce(settings, Jittered(plan, settings.jitter, v)).value);
    return score;
}

class Search {
public:
    explicit Search(const Settings& settings) : settings_(settings), random_(settings.seed) {}

    Plan RandomPlan() {
        Plan plan;
        long total = 0;
        while (total < settings_.frames) {
            Segment s = RandomSegment();
            plan.push_back(s);
            total += s.frames;
        }
        return plan;
    }

    Plan Mutate(Plan plan) {
        int edits = 1 + Pick(3);
        for (int e = 0; e < edits; ++e) {
            int at = Pick(static_cast<int>(plan.size()));
            switch (Pick(5)) {
            case 0: plan[at].h = Pick(3) - 1; break;
            case 1: plan[at].v = Pick(3) - 1; break;
            case 2: plan[at].frames = std::max(1, plan[at].frames + Pick(21) - 10); break;
            case 3: plan.insert(plan.begin() + at, RandomSegment()); break;
            default:
                if (plan.size() > 1) plan.erase(plan.begin() + at);
            }
        }
        return plan;
    }

private:
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    Segment RandomSegment() { return {Pick(3) - 1, Pick(3) - 1, 6 + Pick(55)}; }

    const Settings& settings_;
    std::mt19937 random_;
};

constexpr const char* kUsage =
    "usage: kitline-stage-solve --stage FILE --out REPLAY [--seed N] [--runs N] [--frames N] [--jitter N] [--wait N]";

// Null, after a line on stderr saying what is wrong, for a bad command line.
std::optional<Settings> ParseSettings(int argc, char** argv) {
    auto fail = [](const std::string& what) -> std::optional<Settings> {
        std::cerr << "kitline-stage-solve: " << what << "\n" << kUsage << "\n";
        return std::nullopt;
    };
    Settings s;
    for (int i = 1; i < argc; i += 2) {
        std::string key = argv[i];
        if (key != "--stage" && key != "--out" && key != "--seed" && key != "--runs" && key != "--frames" &&
            key != "--jitter" && key != "--wait")
            return fail("unknown option " + key);
        if (i + 1 >= argc) return fail(key + " needs a value");
        std::string value = argv[i + 1];
        if (key == "--stage") {
            s.stage = value;
            continue;
        }
        if (key == "--out") {
            s.out = value;
            continue;
        }
        auto number = kl::ParseCount(value);
        if (!number) return fail(key + " needs a whole number, got " + value);
        if (key == "--seed") s.seed = static_cast<unsigned>(*number);
        else if (key == "--runs") s.runs = static_cast<int>(*number);
        else if (key == "--frames") s.frames = *number;
        else if (key == "--jitter") s.jitter = static_cast<int>(*number);
        else s.wait = *number;
    }
    if (s.stage.empty()) return fail("--stage is required");
    if (s.out.empty()) return fail("--out is required");
    return s;
}

// False, after the loader's log line, when the stage cannot be played at all: then there is
// nothing to search, and no replay is written.
bool StageStarts(const Settings& settings) {
    kl::Runtime runtime;
    kl::RegisterStageContent(runtime);
    kl::StageRun run(runtime);
    return run.Start(settings.stage);
}

}  // namespace

int main(int argc, char** argv) {
    auto settings = ParseSettings(argc, argv);
    if (!settings) return 2;
    spdlog::set_level(spdlog::level::err);
    if (!StageStarts(*settings)) return 2;
    Search search(*settings);
    Plan best = search.RandomPlan();
    Score bestScore = Play(*settings, best);
    for (int run = 1; run < settings->runs && bestScore.value < 0; ++run) {
        // Mostly refine the best plan; now and then try a fresh one.
        Plan candidate = run % 10 == 0 ? search.RandomPlan() : search.Mutate(best);
        Score score = Play(*settings, candidate);
        if (score.value <= bestScore.value) continue;
        best = candidate;
        bestScore = score;
        std::cout << "run " << run << ": " << bestScore.summary << std::endl;
    }
    bestScore.replay.Save(settings->out);
    std::cout << bestScore.summary << std::endl;
    SDL_Quit();
    return bestScore.value > 0 ? 0 : 1;
}
