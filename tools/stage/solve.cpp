// kitline-stage-solve: finds a replay that clears a stage, by a beam of plans grown a move
// at a time and then a seeded local search over keyboard input, each candidate played
// headless from the start exactly as the driver plays a replay. Stages are designed by
// hand; this only finds (and proves) a way through. --runs caps the plays of both.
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
// With --two-moves the stage is first tried with every plan of at most two moves (hold one
// direction, then another, the same or none, from the first frame); when one clears it the
// solver says which and exits 3, writing nothing: such a stage asks nothing of a player.
#include "engine/log/Log.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"
#include "game/stage/DestinationTrigger.h"
#include "game/stage/Rope.h"
#include "game/stage/SpikeTrigger.h"
#include "game/stage/StageController.h"
#include "tools/stage/DriverOptions.h"
#include "game/stagerun/Replay.h"
#include "game/stagerun/StageRun.h"

#include <SDL.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <iostream>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <tuple>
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
    bool alive = false;    // the man was neither dead nor home, and the rope whole, when the plan ran out
    double endWay = 1e9;   // how far he was from a goal then, by the way in
    kl::Vec2 endMan;
};

class WayToGoal;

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
    const WayToGoal* way = nullptr;  // the stage's way to its goals, found once when it starts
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

// How far the man is from a goal along a way that keeps clear of the fixed spikes and the
// wall tiles, on a grid over the picture: a goal in a pocket is near in a straight line
// from outside its walls but far by the way in, and a miss is scored by the way in.
class WayToGoal {
public:
    explicit WayToGoal(kl::Scene& scene) : steps_(kColumns * kRows, kUnreached) {
        std::vector<bool> blocked(kColumns * kRows, false);
        for (auto* spike : scene.FindAll<kl::SpikeTrigger>()) {
            kl::Node& node = spike->GetNode();
            auto* circle = node.Get<kl::CircleCollider>();
            if (node.Get<kl::Body>() || !circle) continue;  // a moving spike is somewhere else soon
            kl::Vec3 c = node.Position();
            Block(blocked, [&](kl::Vec2 p) { return (p - kl::Vec2{c.x, c.y}).Length() < circle->Radius() + kClearance; });
        }
        for (auto* box : scene.FindAll<kl::BoxCollider>()) {
            kl::Node& node = box->GetNode();
            if (node.Get<kl::Body>() || box->IsTrigger()) continue;  // plates move; the man's own box has a body
            kl::Vec3 c = node.Position();
            kl::Vec2 half = box->Size() * 0.5f;
            Block(blocked, [&](kl::Vec2 p) {
                return std::abs(p.x - c.x) < half.x + kClearance && std::abs(p.y - c.y) < half.y + kClearance;
            });
        }
        std::deque<int> frontier;
        for (auto* goal : scene.FindAll<kl::DestinationTrigger>()) {
            kl::Vec3 g = goal->GetNode().Position();
            if (int cell = Cell({g.x, g.y}); cell >= 0) {
                steps_[cell] = 0;
                frontier.push_back(cell);
            }
        }
        while (!frontier.empty()) {
            int cell = frontier.front();
            frontier.pop_front();
            int cx = cell % kColumns, cy = cell / kColumns;
            for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                int x = cx + dx, y = cy + dy;
                if (x < 0 || y < 0 || x >= kColumns || y >= kRows) continue;
                int next = y * kColumns + x;
                if (blocked[next] || steps_[next] != kUnreached) continue;
                steps_[next] = steps_[cell] + 1;
                frontier.push_back(next);
            }
        }
    }

    // World units along the way; far when the man is where the way does not reach.
    double From(kl::Vec2 man) const {
        int cell = Cell(man);
        if (cell < 0 || steps_[cell] == kUnreached) return 100;
        return steps_[cell] * kCell;
    }

private:
    static constexpr float kCell = 0.1f;
    static constexpr float kLeft = -3.0f;
    static constexpr float kBottom = 4.0f;
    static constexpr int kColumns = 60;
    static constexpr int kRows = 110;
    static constexpr float kClearance = 0.2f;  // about the man's half width
    static constexpr int kUnreached = -1;

    template <typename Inside>
    void Block(std::vector<bool>& blocked, Inside inside) const {
        for (int i = 0; i < kColumns * kRows; ++i)
            if (inside(Centre(i))) blocked[i] = true;
    }
    kl::Vec2 Centre(int cell) const {
        return {kLeft + (cell % kColumns + 0.5f) * kCell, kBottom + (cell / kColumns + 0.5f) * kCell};
    }
    int Cell(kl::Vec2 p) const {
        int x = static_cast<int>(std::floor((p.x - kLeft) / kCell));
        int y = static_cast<int>(std::floor((p.y - kBottom) / kCell));
        if (x < 0 || y < 0 || x >= kColumns || y >= kRows) return -1;
        return y * kColumns + x;
    }

    std::vector<int> steps_;
};

// Plays the plan from the start. A goal scores by how early it came; otherwise by how near
// the man came to a goal by the way in, less for a death.
Score PlayOnce(const Settings& settings, const Plan& plan) {
    kl::Runtime runtime;
    kl::RegisterStageContent(runtime);
    kl::StageRun run(runtime);
    Score score;
    if (!run.Start(settings.stage)) return score;
    const WayToGoal& way = *settings.way;
    double nearest = 1e9;
    long seen = 0;
    bool held = true;
    while (run.FrameCount() < settings.frames && run.Outcome().kind == "none") {
        long frame = run.FrameCount();
        run.Frame(frame < settings.wait ? kl::Vec2{} : AxesAt(plan, frame - settings.wait));
        score.replay.Record(frame, run.Axes());
        if (run.Outcome().kind == "none") held = held && RopeHolds(run);
        if (InPicture(run.ManPosition())) ++seen;
        nearest = std::min(nearest, way.From(run.ManPosition()));
    }
    score.alive = run.Outcome().kind == "none" && held;
    score.endWay = way.From(run.ManPosition());
    score.endMan = run.ManPosition();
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
        if (plan.empty()) return RandomPlan();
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

long Frames(const Plan& plan) {
    long total = 0;
    for (const Segment& s : plan) total += s.frames;
    return total;
}

// A beam of short plans grown a move at a time: each is played from the start to its end,
// and the few that leave the man alive and nearest a goal by the way in are grown further.
// It finds the long, careful ways (down, along, under, up) that random plans rarely hit.
// The plans nearest by the way come first; of those ending in one place, only the nearest.
class Beam {
public:
    explicit Beam(const Settings& settings) : settings_(settings) {}

    // The first plan that clears the stage, or the nearest miss; `plays` counts the runs,
    // and the beam stops growing at the search's budget of runs.
    Plan Grow(long& plays) {
        std::vector<Plan> beam{Plan{}};
        Plan nearest;
        const std::vector<std::pair<int, int>> moves{{0, 0},  {-1, -1}, {-1, 0}, {-1, 1}, {0, -1},
                                                     {0, 1},  {1, -1},  {1, 0},  {1, 1}};
        while (!beam.empty() && Frames(beam.front()) + kLongest <= settings_.frames && plays < settings_.runs) {
            std::vector<std::tuple<Plan, double, kl::Vec2>> grown;
            for (const Plan& plan : beam)
                for (auto [h, v] : moves)
                    for (int frames : {kShortest, kLongest}) {
                        Plan next = plan;
                        next.push_back({h, v, frames});
                        Settings upTo = settings_;
                        upTo.jitter = 0;
                        upTo.frames = settings_.wait + Frames(next);
                        Score score = PlayOnce(upTo, next);
                        ++plays;
                        if (score.value > 0) return next;
                        if (score.alive) grown.emplace_back(std::move(next), score.endWay, score.endMan);
                    }
            std::sort(grown.begin(), grown.end(), [](const auto& a, const auto& b) { return std::get<1>(a) < std::get<1>(b); });
            beam.clear();
            std::vector<kl::Vec2> places;
            for (auto& [plan, way, man] : grown) {
                bool seen = std::any_of(places.begin(), places.end(), [&](kl::Vec2 p) { return (p - man).Length() < 0.15f; });
                if (seen) continue;
                places.push_back(man);
                beam.push_back(std::move(plan));
                if (beam.size() == kWidth) break;
            }
            if (!beam.empty()) nearest = beam.front();
        }
        return nearest;
    }

private:
    static constexpr int kShortest = 12;
    static constexpr int kLongest = 30;
    static constexpr std::size_t kWidth = 10;
    const Settings& settings_;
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

// The stage's way to its goals (its fixed spikes and walls stand where they start in every
// play); none, after the loader's log line, when the stage cannot be played at all: then
// there is nothing to search, and no replay is written.
std::optional<WayToGoal> StageWay(const Settings& settings) {
    kl::Runtime runtime;
    kl::RegisterStageContent(runtime);
    kl::StageRun run(runtime);
    if (!run.Start(settings.stage)) return std::nullopt;
    return WayToGoal(runtime.GetScene());
}

// Every plan of at most two moves: one direction held for a while, then another (or the
// same, or none) to the end. Each direction is one of the eight a keyboard gives; the first
// is held 1 to 150 frames.
std::optional<std::pair<Plan, long>> TwoMovePlanThatClears(const Settings& settings) {
    const std::vector<std::pair<int, int>> directions{{-1, -1}, {-1, 0}, {-1, 1}, {0, -1},
                                                      {0, 1},   {1, -1}, {1, 0},  {1, 1}};
    std::vector<std::pair<int, int>> then = directions;
    then.push_back({0, 0});
    Settings plain = settings;
    plain.jitter = 0;
    // Ten seconds: by then the second move has long run into the box's edge and the man
    // hangs there, still.
    plain.frames = std::min(plain.frames, settings.wait + 600);
    for (auto [h1, v1] : directions)
        for (auto [h2, v2] : then)
            for (int held = 1; held <= 150; held += (held < 10 ? 1 : 5)) {
                if (h1 == h2 && v1 == v2 && held > 1) break;  // one move held all along
                Plan plan{{h1, v1, held}, {h2, v2, static_cast<int>(settings.frames)}};
                if (long frame = PlayOnce(plain, plan).goalFrame; frame >= 0) return std::pair{plan, frame};
            }
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    auto settings = ParseSettings(argc, argv);
    if (!settings) return 2;
    spdlog::set_level(spdlog::level::err);
    auto way = StageWay(*settings);
    if (!way) return 2;
    settings->way = &*way;
    if (settings->twoMoves) {
        if (auto found = TwoMovePlanThatClears(*settings)) {
            const Segment& a = found->first[0];
            const Segment& b = found->first[1];
            std::cout << "two moves clear the stage: (" << a.h << ", " << a.v << ") for " << a.frames << " frames, then ("
                      << b.h << ", " << b.v << "), reaching a goal on frame " << found->second << std::endl;
            SDL_Quit();
            return 3;
        }
        std::cout << "no plan of two moves clears the stage" << std::endl;
    }
    Search search(*settings);
    long plays = 0;
    Plan best = Beam(*settings).Grow(plays);
    if (best.empty()) best = search.RandomPlan();  // the beam found no way to stay alive at all
    Score bestScore = Play(*settings, best);
    ++plays;
    long firstClear = bestScore.value > 0 ? plays : -1;
    int extra = 0;
    for (int run = static_cast<int>(plays); run < settings->runs && (bestScore.value < 0 || extra < settings->improve); ++run) {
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
