// kitline-stage-solve: finds a replay that clears a stage, by a seeded local search over
// keyboard input, each candidate played headless from the start exactly as the driver
// plays a replay. Stages are designed by hand; this only finds (and proves) a way through.
//
//   kitline-stage-solve --stage stages/stage-01.json --out stage-01.replay [--seed N]
//                       [--runs N] [--frames N] [--jitter N] [--wait N] [--improve N]
//                       [--two-moves]
//
// With --wait N no key is pressed in the first N frames, as a player takes a moment to
// start (and a scripted keyboard needs, to line up with the first frame).
// With --jitter N a plan counts only when it also clears the stage with every key change
// moved by up to N frames either way (a few fixed variants), so a player pressing the
// keys a little early or late gets through too. Prints one line per improvement and the
// best run's JSON line at the end; exits 0 when the best run reaches a goal, 1 when none
// did, and 2, writing nothing, for a bad command line or a stage that cannot be played.
//
// A clearing run counts only when the man stays in the picture (the camera's view) for
// most of its frames, and the chain holds together all the way: a run that flings him off
// the screen or jerks the rope apart is no run to show a player.
// With --improve N the search goes on for N more runs after the first clear, looking for
// a faster one. The line `effort: ...` before the JSON line gives the plays the search
// needed for its first clear and the best clear's frame and share of frames in the picture.
// With --two-moves the stage is first tried with every plan of two moves (hold one
// direction, then another, from the first frame); when one clears it the solver says which
// and exits 3, writing nothing: such a stage asks nothing of a player.
#include "engine/log/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"
#include "game/stage/DestinationTrigger.h"
#include "game/stage/Rope.h"
#include "game/stage/StageController.h"
#include "tools/stage/DriverOptions.h"
#include "game/stagerun/Replay.h"
#include "game/stagerun/StageRun.h"

#include <SDL.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <limits>
#include <optional>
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
    long goalFrame = -1;
    double inPicture = 0;  // share of the run's frames with the man in the camera's view
};

struct Settings {
    std::string stage;
    std::string out;
    unsigned seed = 1;
    int runs = 2000;
    long frames = 900;
    int jitter = 0;
    long wait = 0;
    int improve = 0;
    bool twoMoves = false;
};

// The camera's view (tools/stage: the driver's camera) and the share of a clearing run's
// frames the man must spend inside it.
constexpr float kViewHalfWidth = 2.81f;
constexpr float kViewBottom = 4.5f;
constexpr float kViewTop = 14.5f;
constexpr double kMinInPicture = 0.75;

// Whether the chain holds together this frame: each link's top hinge near the bottom of the
// one above, and the man's hands within the chain's length of the control point. A hard
// enough jerk pulls the joints apart for a moment; a run that does so is no clear to show.
bool RopeHolds(kl::StageRun& run) {
    kl::Rope& rope = *run.Controller().GetNode().FindInChildren<kl::Rope>();
    kl::Node& chain = rope.GetNode();
    for (int i = 1; i + 1 < chain.ChildCount(); ++i) {
        kl::Node& above = chain.Child(i - 1);
        kl::Vec3 top = chain.Child(i).TransformPoint({0, 0.15f, 0});
        kl::Vec3 bottom = i == 1 ? above.Position() : above.TransformPoint({0, -0.15f, 0});
        if ((top - bottom).Length() >= 0.15f) return false;
    }
    kl::Vec3 hands = rope.ManTransform()->TransformPoint({0, 0.35f, 0});
    return (hands - rope.ControlledTransform()->Position()).Length() < 3.05f;
}

bool InPicture(kl::Vec2 man) {
    return std::abs(man.x) <= kViewHalfWidth && man.y >= kViewBottom && man.y <= kViewTop;
}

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
    long seen = 0;
    bool held = true;
    while (run.FrameCount() < settings.frames && run.Outcome().kind == "none") {
        long frame = run.FrameCount();
        run.Frame(frame < settings.wait ? kl::Vec2{} : AxesAt(plan, frame - settings.wait));
        score.replay.Record(frame, run.Axes());
        if (run.Outcome().kind == "none") held = held && RopeHolds(run);
        if (InPicture(run.ManPosition())) ++seen;
        for (kl::Vec2 g : goals) nearest = std::min(nearest, Distance(run.ManPosition(), g));
    }
    score.inPicture = run.FrameCount() > 0 ? static_cast<double>(seen) / static_cast<double>(run.FrameCount()) : 0;
    // A few frames more, so the replay's end shows the outcome's first moments.
    for (int i = 0; i < 30 && run.FrameCount() < settings.frames + 30; ++i) {
        long frame = run.FrameCount();
        run.Frame({});
        score.replay.Record(frame, run.Axes());
    }
    score.replay.End(run.FrameCount() - 1);
    const auto& outcome = run.Outcome();
    if (outcome.kind == "goal") score.goalFrame = outcome.frame;
    // A clear with the man mostly off the picture ranks above any miss, below any true clear.
    if (outcome.kind == "goal" && score.inPicture >= kMinInPicture && held) score.value = 1e6 - outcome.frame;
    else if (outcome.kind == "goal") score.value = -1 + score.inPicture;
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
    "usage: kitline-stage-solve --stage FILE --out REPLAY [--seed N] [--runs N] [--frames N] [--jitter N] [--wait N]\n"
    "                           [--improve N] [--two-moves]";

// Null, after a line on stderr saying what is wrong, for a bad command line.
std::optional<Settings> ParseSettings(int argc, char** argv) {
    auto fail = [](const std::string& what) -> std::optional<Settings> {
        std::cerr << "kitline-stage-solve: " << what << "\n" << kUsage << "\n";
        return std::nullopt;
    };
    Settings s;
    for (int i = 1; i < argc; i += 2) {
        std::string key = argv[i];
        if (key == "--two-moves") {
            s.twoMoves = true;
            --i;
            continue;
        }
        if (key != "--stage" && key != "--out" && key != "--seed" && key != "--runs" && key != "--frames" &&
            key != "--jitter" && key != "--wait" && key != "--improve")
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
        else if (key == "--improve") s.improve = static_cast<int>(*number);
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

// Every plan of two moves: one direction held for a while, then another to the end. Each
// direction is one of the eight a keyboard gives; the first is held 1 to 150 frames.
std::optional<Plan> TwoMovePlanThatClears(const Settings& settings) {
    const std::vector<std::pair<int, int>> directions{{-1, -1}, {-1, 0}, {-1, 1}, {0, -1},
                                                      {0, 1},   {1, -1}, {1, 0},  {1, 1}};
    Settings plain = settings;
    plain.jitter = 0;
    for (auto [h1, v1] : directions)
        for (auto [h2, v2] : directions)
            for (int held = 1; held <= 150; held += (held < 10 ? 1 : 5)) {
                if (h1 == h2 && v1 == v2) continue;
                Plan plan{{h1, v1, held}, {h2, v2, static_cast<int>(settings.frames)}};
                if (PlayOnce(plain, plan).goalFrame >= 0) return plan;
            }
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    auto settings = ParseSettings(argc, argv);
    if (!settings) return 2;
    spdlog::set_level(spdlog::level::err);
    if (!StageStarts(*settings)) return 2;
    if (settings->twoMoves) {
        if (auto plan = TwoMovePlanThatClears(*settings)) {
            const Segment& a = (*plan)[0];
            const Segment& b = (*plan)[1];
            std::cout << "two moves clear the stage: (" << a.h << ", " << a.v << ") for " << a.frames << " frames, then ("
                      << b.h << ", " << b.v << ")" << std::endl;
            SDL_Quit();
            return 3;
        }
        std::cout << "no plan of two moves clears the stage" << std::endl;
    }
    Search search(*settings);
    Plan best = search.RandomPlan();
    Score bestScore = Play(*settings, best);
    long plays = 1;
    long firstClear = bestScore.value > 0 ? 1 : -1;
    int extra = 0;
    for (int run = 1; run < settings->runs && (bestScore.value < 0 || extra < settings->improve); ++run) {
        if (bestScore.value > 0) ++extra;
        // Mostly refine the best plan; now and then try a fresh one (until the first clear).
        Plan candidate = run % 10 == 0 && bestScore.value < 0 ? search.RandomPlan() : search.Mutate(best);
        Score score = Play(*settings, candidate);
        ++plays;
        if (score.value <= bestScore.value) continue;
        if (score.value > 0 && firstClear < 0) firstClear = plays;
        best = candidate;
        bestScore = score;
        std::cout << "run " << run << ": " << bestScore.summary << std::endl;
    }
    bestScore.replay.Save(settings->out);
    std::cout << "effort: plays=" << firstClear << " best-frame=" << bestScore.goalFrame
              << " in-picture=" << std::lround(bestScore.inPicture * 100) << "%" << std::endl;
    std::cout << bestScore.summary << std::endl;
    SDL_Quit();
    return bestScore.value > 0 ? 0 : 1;
}
