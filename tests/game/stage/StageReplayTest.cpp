// Every stage, each cleared by its proven replay within its three-star time, and a spike
// death, played through the stage driver as a player's run would be, and checked through
// its one JSON line.
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/stage/DestinationTrigger.h"
#include "game/stage/Rope.h"
#include "game/stage/StageController.h"
#include "game/stagerun/Replay.h"
#include "game/stagerun/StageRun.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace kl {
namespace {

const std::string kDriver = KITLINE_STAGE_DRIVER;
const std::string kReplays = KITLINE_STAGE_REPLAYS;

// What one run of the driver left behind. `status` is the exit code, `line` the whole standard
// output without its last newline, and `json` stays null unless that output is a single line.
struct DriverRun {
    int status = -1;
    std::string line;
    nlohmann::json json;
};

// Runs the driver as its own process through the shell and waits for it. Standard error is
// dropped, so log messages cannot mix with the result. The arguments go to the shell as they
// stand, so callers put quotes around paths.
DriverRun Drive(const std::string& arguments) {
    DriverRun run;
    std::string command = "'" + kDriver + "' " + arguments + " 2>/dev/null";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::array<char, 512> buffer{};
    while (fgets(buffer.data(), buffer.size(), pipe.get()) != nullptr) run.line += buffer.data();
    // release() takes the pipe from the pointer so that it is closed once, here, where the exit
    // code is needed. The pointer's own pclose covers the case that reading throws.
    run.status = WEXITSTATUS(pclose(pipe.release()));
    if (!run.line.empty() && run.line.back() == '\n') run.line.pop_back();
    // Parsing is told not to throw: text that is no JSON gives a discarded value, which fails the
    // callers' is_object() check.
    if (run.line.find('\n') == std::string::npos && !run.line.empty())
        run.json = nlohmann::json::parse(run.line, nullptr, false);
    return run;
}

constexpr int kStages = 60;

// Pads to match the file names: 7 becomes "07", 12 stays "12".
std::string TwoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }
std::string Stage(int n) { return "stages/stage-" + TwoDigits(n) + ".json"; }
std::string ReplayFile(int n) { return kReplays + "/stage-" + TwoDigits(n) + ".replay"; }

// The stage template's time past which a run loses its third star, in seconds.
double ThreeStarSeconds(int n) {
    std::ifstream in(std::string(KITLINE_CONTENT_DIR) + "/" + Stage(n));
    nlohmann::json stage = nlohmann::json::parse(in, nullptr, false);
    const auto& thresholds = stage["nodes"][0]["components"][0]["fields"]["timeThresholds"];
    // The third entry is the limit for three stars. A list of another shape gives 0, which no run
    // that takes time can meet, so a stage without limits fails its test.
    return thresholds.is_array() && thresholds.size() == 3 ? thresholds[2].get<double>() : 0;
}

class ClearedStages : public testing::TestWithParam<int> {};

TEST_P(ClearedStages, ReplayReachesTheGoalTheSameWayEveryTime) {
    int n = GetParam();
    std::string arguments = "--headless --stage " + Stage(n) + " --input '" + ReplayFile(n) + "'";
    DriverRun first = Drive(arguments);
    ASSERT_EQ(first.status, 0) << first.line;
    // The fields below are read by name, which throws on anything but an object or null.
    ASSERT_TRUE(first.json.is_object()) << first.line;
    EXPECT_EQ(first.json["stage"], Stage(n));
    EXPECT_EQ(first.json["outcome"], "goal") << first.line;
    EXPECT_TRUE(first.json["frame"].is_number_integer());
    ASSERT_TRUE(first.json["time"].is_number());
    EXPECT_LE(first.json["time"].get<double>(), ThreeStarSeconds(n)) << first.line;
    EXPECT_EQ(first.json["man"].size(), 2u);
    // A second process must print the same text to the last digit, which holds only if the
    // simulation is deterministic.
    EXPECT_EQ(Drive(arguments).line, first.line);
}

// The same replay played in process: the chain holds together all the way to the goal.
TEST_P(ClearedStages, RopeNeverTearsOnTheWay) {
    int n = GetParam();
    auto replay = Replay::Load(ReplayFile(n));
    ASSERT_TRUE(replay);
    Runtime runtime;
    // Has to come before Start, which loads a stage made of the types registered here.
    RegisterStageContent(runtime);
    StageRun run(runtime);
    ASSERT_TRUE(run.Start(Stage(n)));
    Rope& rope = *run.Controller().GetNode().FindInChildren<Rope>();
    Node& chain = rope.GetNode();
    float worstGap = 0;
    // The last frame is included. The axes are looked up with the count before the call, so the
    // first frame played gets the axes of frame 0.
    while (run.FrameCount() <= replay->LastFrame()) {
        run.Frame(replay->AxesAt(run.FrameCount()));
        if (run.Outcome().kind != "none") break;  // from here the rescue flies the rope off
        // Each link's top hinge against the bottom of the one above (the control point's centre).
        for (int i = 1; i + 1 < chain.ChildCount(); ++i) {
            // Child 0 is the control point and the last child is the man. The loop covers the
            // links between them; the man's grip is checked by his hands below.
            Node& above = chain.Child(i - 1);
            Vec3 top = chain.Child(i).TransformPoint({0, 0.15f, 0});
            Vec3 bottom = i == 1 ? above.Position() : above.TransformPoint({0, -0.15f, 0});
            worstGap = std::max(worstGap, (top - bottom).Length());
        }
        Vec3 hands = rope.ManTransform()->TransformPoint({0, 0.35f, 0});
        // Asserted inside the loop so that a failure names its frame, while the gaps are gathered
        // and judged once at the end.
        ASSERT_LT((hands - rope.ControlledTransform()->Position()).Length(), 3.05f) << "frame " << run.FrameCount();
    }
    EXPECT_EQ(run.Outcome().kind, "goal");
    EXPECT_LT(worstGap, 0.15f);
}

// The end of a Range is left out, so the + 1 is what brings in stage 60.
INSTANTIATE_TEST_SUITE_P(Stages, ClearedStages, testing::Range(1, kStages + 1));

TEST(StageDriver, SpikeDeathReplaysAsADeathWithTheManFallen) {
    std::string arguments = "--headless --stage " + Stage(1) + " --input '" + kReplays + "/stage-01-death.replay'";
    DriverRun run = Drive(arguments);
    ASSERT_TRUE(run.json.is_object()) << run.line;
    EXPECT_EQ(run.json["outcome"], "death");
    EXPECT_LT(run.json["man"][1].get<double>(), 0);  // fell 12 units from about 9.6
    EXPECT_EQ(Drive(arguments).line, run.line);
}

// The goals stand beside the environment root, not under it: the end of a run fades the
// hazards and scenery and switches their colliders off, but a goal stays whole, so after a
// death and a reset the man can still clear the stage.
TEST(StageReset, AfterADeathAndAResetAGoalStillEndsTheRun) {
    auto replay = Replay::Load(kReplays + "/stage-01-death.replay");
    ASSERT_TRUE(replay);
    Runtime runtime;
    RegisterStageContent(runtime);
    StageRun run(runtime);
    ASSERT_TRUE(run.Start(Stage(1)));
    std::vector<bool> outcomes;
    run.Controller().OnCompleteCallback.Add([&](bool success) { outcomes.push_back(success); });
    // Stops at the first outcome; the bound on frames keeps a replay that no longer leads to a
    // death from looping forever.
    while (run.Outcome().kind == "none" && run.FrameCount() <= replay->LastFrame())
        run.Frame(replay->AxesAt(run.FrameCount()));
    ASSERT_EQ(run.Outcome().kind, "death");

    run.Controller().ResetGame();
    for (int i = 0; i < 300; ++i) run.Frame({});  // the end animations play out
    auto goals = runtime.GetScene().FindAll<DestinationTrigger>();
    ASSERT_FALSE(goals.empty());
    for (DestinationTrigger* goal : goals) {
        EXPECT_TRUE(goal->GetNode().Get<Collider>()->Enabled());
        EXPECT_EQ(goal->GetNode().Parent(), &run.Controller().GetNode());
    }
    Rope& rope = *run.Controller().GetNode().FindInChildren<Rope>();
    Vec3 goal = goals.front()->GetNode().Position();
    // Puts the body itself on the goal, so the trigger has to notice him through physics and is
    // not raised by hand. The frames after it give the contact time to be reported.
    rope.ManTransform()->Get<Body>()->SetPhysicsPosition({goal.x, goal.y});
    for (int i = 0; i < 3; ++i) run.Frame({});
    // The subscription made before the death also sees the goal, so the reset keeps the
    // controller's subscribers.
    EXPECT_EQ(outcomes, (std::vector<bool>{false, true}));
}

TEST(StageDriver, RecordedRunReplaysToTheSameLine) {
    // The process id keeps test processes that run side by side from writing to the same file.
    auto record = std::filesystem::temp_directory_path() / ("kitline-record-" + std::to_string(getpid()) + ".replay");
    DriverRun played = Drive("--headless --stage " + Stage(3) + " --input '" + ReplayFile(3) + "' --record '" +
                             record.string() + "'");
    DriverRun again = Drive("--headless --stage " + Stage(3) + " --input '" + record.string() + "'");
    // Compares the results and not the two replay files, whose text may differ in comments or in
    // how numbers are written.
    EXPECT_EQ(again.line, played.line);
    std::filesystem::remove(record);
}

TEST(StageDriver, WithoutInputNothingHappensAndTheManHangs) {
    DriverRun run = Drive("--headless --stage " + Stage(1) + " --frames 120");
    ASSERT_TRUE(run.json.is_object()) << run.line;
    EXPECT_EQ(run.json["outcome"], "none");
    // Frame and time belong to an outcome, so a run without one reports them as null.
    EXPECT_TRUE(run.json["frame"].is_null());
    EXPECT_TRUE(run.json["time"].is_null());
    EXPECT_NEAR(run.json["man"][0].get<double>(), -0.5, 0.05);
}

TEST(StageDriver, ScreenshotIsAPng) {
    auto shot = std::filesystem::temp_directory_path() / ("kitline-shot-" + std::to_string(getpid()) + ".png");
    DriverRun run = Drive("--headless --stage " + Stage(5) + " --frames 2 --screenshot '" + shot.string() + "'");
    EXPECT_EQ(run.status, 0);
    std::ifstream png(shot, std::ios::binary);
    // Filled with zeros first, so a missing or short file fails the comparison. The file is opened
    // as binary because the signature contains line ends that text mode may change.
    std::string magic(8, '\0');
    png.read(magic.data(), 8);
    EXPECT_EQ(magic, std::string("\x89PNG\r\n\x1a\n", 8));
    std::filesystem::remove(shot);
}

TEST(StageDriver, BadCommandLinesAndMissingStagesFail) {
    // Status 2 stands for a run that never started: no stage named, a frame count that is no
    // number, an option that is not accepted, or a stage or replay that cannot be loaded.
    EXPECT_EQ(Drive("--headless").status, 2);
    EXPECT_EQ(Drive("--stage " + Stage(1) + " --frames many").status, 2);
    EXPECT_EQ(Drive("--stage " + Stage(1) + " --speed 3").status, 2);
    EXPECT_EQ(Drive("--headless --stage stages/none.json").status, 2);
    EXPECT_EQ(Drive("--headless --stage " + Stage(1) + " --input /nonexistent.replay").status, 2);
}

// Files the driver must refuse as replays: each ends the run before it starts, with status 2.
TEST(StageDriver, WhatIsNotAReplayIsRefused) {
    const auto directory = test_data::DataFile("replays-folder");
    std::filesystem::create_directories(directory);
    // The largest long, and the value one below it in another file, would overflow if one or two
    // were added to the last frame before its range is checked.
    const std::string largestFrame = std::to_string(std::numeric_limits<long>::max());
    const std::vector<std::string> inputs{
        directory.string(),
        test_data::WriteDataFile("empty.replay", "").string(),
        test_data::WriteDataFile("comments.replay", "# nothing but a comment\n\n").string(),
        test_data::WriteDataFile("largest.replay", "0 0 0\n" + largestFrame + " 0 0\n").string(),
        test_data::WriteDataFile("one-less.replay", "0 0 0\n" + std::to_string(std::numeric_limits<long>::max() - 1) + " 0 0\n").string(),
        test_data::WriteDataFile("past-an-hour.replay", "216001 0 0\n").string(),
        "/dev/zero",
    };
    // The list also holds a folder and /dev/zero, which never ends: a driver that read its input
    // to the end before judging it would hang here.
    for (const std::string& input : inputs) {
        DriverRun run = Drive("--headless --stage " + Stage(1) + " --input '" + input + "'");
        EXPECT_EQ(run.status, 2) << input;
        EXPECT_EQ(run.line, "") << input;
    }
}

TEST(StageDriver, AStageThatLostAPartToBadContentFailsTheRun) {
    std::ifstream in(std::string(KITLINE_CONTENT_DIR) + "/" + Stage(1));
    nlohmann::json stage = nlohmann::json::parse(in);
    // Adds a component of an unknown type to the stage's first child and leaves the rest of the
    // stage as it was.
    stage["nodes"][0]["children"][0]["components"].push_back({{"type", "NoSuchPart"}});
    const auto file = test_data::WriteDataFile("lost-a-part.json", stage.dump());
    DriverRun run = Drive("--headless --stage '" + file.string() + "' --input '" + ReplayFile(1) + "'");
    // Status 1, not 2: the run was played to its end, but part of the content was lost on loading.
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.json["outcome"], "goal") << run.line;  // it still plays, and says how
}

TEST(StageDriver, OutputsThatCannotBeWrittenAreRefusedBeforeTheRun) {
    const auto directory = test_data::DataFile("outputs-folder");
    std::filesystem::create_directories(directory);
    for (const char* option : {"--record", "--screenshot"}) {
        // Tries a path that is a folder, and one whose parent folder does not exist.
        for (const std::string& file : {directory.string(), directory.string() + "/missing/out.png"}) {
            DriverRun run = Drive("--headless --stage " + Stage(1) + " --frames 5 " + option + " '" + file + "'");
            EXPECT_EQ(run.status, 2) << option << " " << file;
            EXPECT_EQ(run.line, "") << option << " " << file;  // refused, not played
        }
    }
}

TEST(StageDriver, FrameCountsAreBoundedLikeReplays) {
    // A replay may reach frame 216000, which makes 216001 frames counted from 0, so this is one
    // more than the longest replay needs.
    EXPECT_EQ(Drive("--headless --stage " + Stage(1) + " --frames 216002").status, 2);
    // Too large for a 64-bit integer; it must be refused and not wrapped or cut down to a count
    // that would run.
    EXPECT_EQ(Drive("--headless --stage " + Stage(1) + " --frames 99999999999999999999").status, 2);
}

}  // namespace
}  // namespace kl
