/*
 * Exercises a developer component with three jobs: it points JAVA_HOME at a directory from a
 * settings file on its first frame, wipes the store on keypad 1, and clears forty stages on keypad
 * 2. The static helpers are tested directly, then the same actions through injected keys and
 * stepped frames. Whether the helpers saved is judged by a second Store opened on the default
 * file, not by the one in memory. Captured log lines show how often a step ran.
 */
#include "game/core/CustomTestController.h"

#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/runtime/Runtime.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace kl {
namespace {

TEST(Md5SumTest, GivesTheKnownDigestsInLowerCaseHex) {
    struct Case {
        const char* text;
        const char* digest;
    };
    for (const Case& c : {Case{"", "d41d8cd98f00b204e9800998ecf8427e"},
                          Case{"a", "0cc175b9c0f1b6a831c399e269772661"},
                          Case{"abc", "900150983cd24fb0d6963f7d28e17f72"},
                          Case{"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
                          Case{"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
                          // A digest whose first byte is below 0x10 keeps its leading zeros.
                          Case{"kitline220", "001f298a4818d3492939fdebc597ccdb"},
                          // Non-ASCII text is digested as its UTF-8 bytes.
                          Case{"Stage 1 \u2605 \u306d\u3053", "2e2ce48568a92f31daf51c8be3689a69"}})
        EXPECT_EQ(CustomTestController::Md5Sum(c.text), c.digest) << c.text;
}

class EnvironmentStepTest : public ::testing::Test {
protected:
    // The environment belongs to the whole process, so each test puts the old value back first.
    void SetUp() override { setenv("JAVA_HOME", "/old/jdk", 1); }
    void RunFirstFrame(const std::filesystem::path& settings) {
        runtime.GetScene().CreateNode("dev").Add<CustomTestController>(settings);
        runtime.StepFrame();
    }
    Runtime runtime;
    log::Capture capture;
};

TEST_F(EnvironmentStepTest, LogsTheOldValueThenPointsJavaHomeAtTheSetting) {
    RunFirstFrame(kl::test_data::WriteDataFile("developer.json", R"({"javaHome": "/opt/jdk-17"})"));
    EXPECT_STREQ(std::getenv("JAVA_HOME"), "/opt/jdk-17");
    ASSERT_EQ(capture.Lines().size(), 2u);
    EXPECT_EQ(capture.Lines()[0].text, "/old/jdk");
    EXPECT_EQ(capture.Lines()[1].text, "new java home : /opt/jdk-17");
    // A second frame must add no lines: the step runs once per controller.
    runtime.StepFrame();
    EXPECT_EQ(capture.Lines().size(), 2u);
}

// All four cases leave JAVA_HOME as it was, yet the closing line is still logged, with the old
// value. A missing, empty or non-string entry gives the same message; a lone brace fails as JSON
// at column 2, where the text ends.
TEST_F(EnvironmentStepTest, ABadSettingsFileIsLoggedAndLeavesJavaHomeAlone) {
    struct Case {
        const char* text;
        const char* problem;
    };
    for (const Case& c : {Case{"{", "not valid JSON: line 1, column 2: syntax error"},
                          Case{R"({"javaHome": 17})", "\"javaHome\" must name a directory"},
                          Case{R"({"javaHome": ""})", "\"javaHome\" must name a directory"},
                          Case{"{}", "\"javaHome\" must name a directory"}}) {
        // Without this, the closing line of the case before would satisfy the check for this one.
        capture.Clear();
        auto file = kl::test_data::WriteDataFile("developer.json", c.text);
        RunFirstFrame(file);
        EXPECT_TRUE(capture.HasContaining(log::Level::Error, "Developer settings " + file.string() + ": " + c.problem))
            << c.text;
        EXPECT_TRUE(capture.Has(log::Level::Info, "new java home : /old/jdk")) << c.text;
        EXPECT_STREQ(std::getenv("JAVA_HOME"), "/old/jdk");
    }
}

TEST_F(EnvironmentStepTest, TheContentSettingsNameADirectory) {
    RunFirstFrame(std::filesystem::path(KITLINE_CONTENT_DIR) / "settings" / "developer.json");
    EXPECT_TRUE(capture.HasContaining(log::Level::Info, "new java home : /"));
    // The old value starts with a slash too, so the line above alone would not show that it
    // changed.
    EXPECT_STRNE(std::getenv("JAVA_HOME"), "/old/jdk");
}

class DeveloperKeysTest : public ::testing::Test {
protected:
    Runtime runtime;
    Store& store = runtime.GetScene().GetServices().store;
};

TEST_F(DeveloperKeysTest, TheWipeRemovesEveryKeyAndSaves) {
    store.SetFloat("Volume", 0.5f);
    store.SetString("PlayerName", "Tester");
    store.SetInt("PopComment", 1);
    store.SetInt("SendEventLimit", 200);
    store.SetInt("StageStar_3", 2);
    // Saved first so the file really holds the keys; otherwise the reread below would find none
    // even if the wipe never saved.
    store.Save();
    CustomTestController::WipeStore(store);
    for (const char* key : {"Volume", "PlayerName", "PopComment", "SendEventLimit", "StageStar_3"})
        EXPECT_FALSE(store.HasKey(key)) << key;
    Store reread(Store::DefaultFile());
    EXPECT_FALSE(reread.HasKey("Volume"));
}

// Stage 7 is raised from 1 to 3, while stage 41 lies past the range and keeps its 2. The values
// are read from the file, which shows that the unlock saved.
TEST_F(DeveloperKeysTest, TheUnlockClearsStagesOneToFortyWithThreeStarsAndSaves) {
    store.SetInt("StageStar_41", 2);
    store.SetInt("StageStar_7", 1);
    log::Capture capture;
    CustomTestController::UnlockStages(store);
    Store reread(Store::DefaultFile());
    EXPECT_EQ(reread.GetInt("HIGHEST_COMPLETED_STAGE"), 40);
    for (int stage = 1; stage <= 40; ++stage) EXPECT_EQ(reread.GetInt("StageStar_" + std::to_string(stage)), 3);
    EXPECT_EQ(reread.GetInt("StageStar_41"), 2);
    EXPECT_FALSE(reread.HasKey("StageStar_0"));
    EXPECT_TRUE(capture.Has(log::Level::Info, "SetInt(HIGHEST_COMPLETED_STAGE 40)"));
}

class KeypadTest : public ::testing::Test {
protected:
    KeypadTest() { runtime.GetScene().CreateNode("dev").Add<CustomTestController>(kl::test_data::DataFile("none.json")); }
    // Counts the line an unlock logs, so a repeat that leaves the same values in the store is
    // still noticed.
    int Unlocks() const {
        int count = 0;
        for (const auto& line : capture.Lines()) count += line.text == "SetInt(HIGHEST_COMPLETED_STAGE 40)";
        return count;
    }
    Runtime runtime;
    Store& store = runtime.GetScene().GetServices().store;
    Input& input = runtime.GetScene().GetServices().input;
    log::Capture capture;
};

TEST_F(KeypadTest, KeypadOneWipesOncePerPress) {
    store.SetString("PlayerName", "Tester");
    input.InjectKey(Key::Keypad1, true);
    runtime.StepFrame();
    EXPECT_FALSE(store.HasKey("PlayerName"));
    // The key is still down: if holding it wiped again, this name would be gone after the next
    // three frames.
    store.SetString("PlayerName", "Again");
    runtime.StepFrames(3);  // still held
    EXPECT_TRUE(store.HasKey("PlayerName"));
    // The release gets a frame of its own, so that the tap counts as a new press.
    input.InjectKey(Key::Keypad1, false);
    runtime.StepFrame();
    input.TapKey(Key::Keypad1);
    runtime.StepFrame();
    EXPECT_FALSE(store.HasKey("PlayerName"));
}

// On the shipped stages: the forty the key clears are real stages of the game, ordinary
// ones (the last stage is not among them), and their three stars each open the next stage
// by the unlock table.
TEST_F(KeypadTest, KeypadTwoClearsFortyShippedStagesAndTheirStarsOpenTheNext) {
    input.TapKey(Key::Keypad2);
    runtime.StepFrame();
    const std::filesystem::path stages = std::filesystem::path(KITLINE_CONTENT_DIR) / "stages";
    int stars = 0;
    for (int stage = 1; stage <= 40; ++stage) {
        // File names pad the stage to two digits, as in stage-07.json; the store keys do not, as
        // in StageStar_7.
        const auto file = stages / fmt::format("stage-{:02d}.json", stage);
        std::ifstream in(file);
        // With exceptions off, a missing or broken file gives a discarded value, and the assertion
        // can name the file.
        auto json = nlohmann::json::parse(in, nullptr, false);
        ASSERT_FALSE(json.is_discarded()) << file;
        EXPECT_EQ(json["nodes"][0]["components"][0]["type"], "StageController") << file;
        EXPECT_EQ(store.GetInt(fmt::format("StageStar_{}", stage)), 3);
        stars += store.GetInt(fmt::format("StageStar_{}", stage));
    }
    EXPECT_FALSE(store.HasKey("StageStar_41"));
    std::ifstream in(stages / "star-counts.json");
    auto table = nlohmann::json::parse(in, nullptr, false)["starCountThresholds"];
    ASSERT_TRUE(table.is_array());
    ASSERT_GT(table.size(), 41u);
    // Forty stages at three stars make 120, which has to reach the count at index 41.
    EXPECT_LE(table[41].get<int>(), stars);
}

TEST_F(KeypadTest, KeypadTwoUnlocksOncePerPress) {
    input.InjectKey(Key::Keypad2, true);
    runtime.StepFrames(4);
    EXPECT_EQ(Unlocks(), 1);
    EXPECT_EQ(store.GetInt("HIGHEST_COMPLETED_STAGE"), 40);
    input.InjectKey(Key::Keypad2, false);
    runtime.StepFrame();
    input.TapKey(Key::Keypad2);
    runtime.StepFrames(2);
    EXPECT_EQ(Unlocks(), 2);
}

TEST_F(KeypadTest, BothInOneFrameWipeFirstThenUnlock) {
    store.SetFloat("Volume", 0.3f);
    input.InjectKey(Key::Keypad1, true);
    input.InjectKey(Key::Keypad2, true);
    runtime.StepFrame();
    EXPECT_FALSE(store.HasKey("Volume"));
    // Had the unlock run first, the wipe would have taken StageStar_40 with it.
    EXPECT_EQ(store.GetInt("StageStar_40"), 3);
    EXPECT_EQ(Unlocks(), 1);
}

}  // namespace
}  // namespace kl
