/*
 * Checks the text form of recorded input in both directions. Parse turns lines of frame,
 * horizontal and vertical into axes that hold until the next line, while Record, End and Text
 * write such lines out again. Text that breaks the format must give no replay and log an error,
 * which a table of bad inputs pairs with the exact message.
 */
#include "game/stagerun/Replay.h"

#include "engine/log/Log.h"

#include <gtest/gtest.h>

namespace kl {
namespace {

TEST(Replay, AxesHoldFromTheirLineToTheNext) {
    auto replay = Replay::Parse("# a comment\n\n0 0 0\n12 1 0\n40 -1 0.5\n", "test.replay");
    ASSERT_TRUE(replay);
    EXPECT_EQ(replay->AxesAt(0), (Vec2{0, 0}));
    EXPECT_EQ(replay->AxesAt(11), (Vec2{0, 0}));
    EXPECT_EQ(replay->AxesAt(12), (Vec2{1, 0}));
    // The line of frame 12 still rules at 39, since the next one starts at 40; after 40 the last
    // line holds without end.
    EXPECT_EQ(replay->AxesAt(39), (Vec2{1, 0}));
    EXPECT_EQ(replay->AxesAt(1000), (Vec2{-1, 0.5f}));
    EXPECT_EQ(replay->LastFrame(), 40);
}

TEST(Replay, BeforeTheFirstLineNothingIsPressed) {
    auto replay = Replay::Parse("5 1 1\n", "test.replay");
    ASSERT_TRUE(replay);
    EXPECT_EQ(replay->AxesAt(4), (Vec2{0, 0}));
}

TEST(Replay, RecordKeepsOnlyChangesAndEndMarksTheLastFrame) {
    Replay replay;
    replay.Record(0, {0, 0});
    replay.Record(1, {1, 0});
    replay.Record(2, {1, 0});
    replay.Record(3, {0.123456789f, -1});
    // Frames 0, 1 and 3 are kept, as 2 repeats the axes of 1. End must carry frame 9 through the
    // text without adding a fourth change.
    replay.End(9);
    auto again = Replay::Parse(replay.Text(), "again.replay");
    ASSERT_TRUE(again);
    ASSERT_EQ(again->Changes().size(), 3u);
    EXPECT_EQ(again->AxesAt(3), (Vec2{0.123456789f, -1}));  // written exactly
    EXPECT_EQ(again->LastFrame(), 9);
    EXPECT_EQ(again->AxesAt(9), (Vec2{0.123456789f, -1}));
}

struct BadLine {
    const char* text;
    const char* message;
};

class BadReplays : public testing::TestWithParam<BadLine> {};

TEST_P(BadReplays, AreRefusedNamingTheFileAndLine) {
    // Must exist before Parse runs, or the message is logged unseen.
    log::Capture capture;
    EXPECT_FALSE(Replay::Parse(GetParam().text, "bad.replay"));
    EXPECT_TRUE(capture.Has(log::Level::Error, GetParam().message));
}

// Frames must rise strictly: a repeated 5 is refused, and so is a first frame below 0.
INSTANTIATE_TEST_SUITE_P(
    Lines, BadReplays,
    testing::Values(BadLine{"0 0 0\nten 1 0\n", "Replay bad.replay line 2: expects \"frame horizontal vertical\""},
                    BadLine{"0 0\n", "Replay bad.replay line 1: expects \"frame horizontal vertical\""},
                    BadLine{"0 0 0 0\n", "Replay bad.replay line 1: has more than three values"},
                    BadLine{"5 0 0\n5 1 0\n", "Replay bad.replay line 2: frame 5 does not come after the line before"},
                    BadLine{"-1 0 0\n", "Replay bad.replay line 1: frame -1 does not come after the line before"},
                    BadLine{"0 2 0\n", "Replay bad.replay line 1: an axis lies outside [-1, 1]"},
                    BadLine{"0 nan 0\n", "Replay bad.replay line 1: expects \"frame horizontal vertical\""},
                    BadLine{"216001 0 0\n", "Replay bad.replay line 1: frame 216001 lies past the longest run (216000 frames)"},
                    BadLine{"# only a comment\n\n", "Replay bad.replay holds no frames"}));

TEST(Replay, MissingFileIsSaid) {
    log::Capture capture;
    EXPECT_FALSE(Replay::Load("/nonexistent/run.replay"));
    EXPECT_TRUE(capture.Has(log::Level::Error, "Replay /nonexistent/run.replay cannot be read"));
}

}  // namespace
}  // namespace kl
