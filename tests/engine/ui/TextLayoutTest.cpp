// Laying text out in a box: alignment, wrapping, truncation and the cut into glyph runs.
// Widths are measured with the same faces, so the cases hold for any version of the fonts.
#include "engine/ui/TextLayout.h"
#include "engine/ui/Utf8.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cmath>

namespace kl {
namespace {

// Lays text out with LayOutText and compares lines, runs and positions with widths and line
// heights measured from the same FontSet at this one pixel size. Expected values are thus worked
// out from the fonts at run time instead of being written down. Width and LineSkip supply the
// measures, and Lines turns the placed runs back into one string a line. The tests cover the place
// in the box first, then line breaks, then the cut into runs.
constexpr int kPixels = 28;

class TextLayoutTest : public testing::Test {
protected:
    float Width(const std::u32string& text) { return MeasureText(*fonts, text, kPixels); }
    // The line height comes from face 0, the display face, also for lines whose letters come from
    // a fallback.
    float LineSkip() { return static_cast<float>(TTF_FontLineSkip(fonts->Font(0, kPixels))); }

    // The text of each line, runs joined, from their tops.
    std::vector<std::string> Lines(const TextLayout& layout) {
        std::vector<std::string> lines;
        float top = -1;
        for (const PlacedRun& p : layout.runs) {
            // A new top starts a new line. Faces with different ascents have different tops on one
            // line, so this suits text that stays in one face. An empty line has no run and does
            // not appear in the result.
            if (lines.empty() || p.top != top) lines.emplace_back();
            top = p.top;
            lines.back() += p.run.text;
        }
        return lines;
    }

    std::shared_ptr<FontSet> fonts = FontSet::For(FontSet::kDisplayFace);
};

// The shares are 0, 0.5 and 1 for the near side, the middle and the far side of the box.
struct Placement {
    TextAlign align;
    TextAlignVertical alignVertical;
    float left;  // as a share of the room to spare
    float top;
};

class Alignment : public TextLayoutTest, public testing::WithParamInterface<Placement> {};

TEST_P(Alignment, PlacesTheLineInsideItsBox) {
    TextBox box{300, 100, GetParam().align, GetParam().alignVertical};
    TextLayout layout = LayOutText(*fonts, U"Kit", kPixels, box);
    ASSERT_EQ(layout.runs.size(), 1u);
    float width = Width(U"Kit");
    EXPECT_FLOAT_EQ(layout.width, width);
    EXPECT_FLOAT_EQ(layout.height, LineSkip());
    // Positions are rounded to whole pixels. With a width of 61, for example, the centred line
    // starts at round(239 * 0.5) = 120.
    EXPECT_FLOAT_EQ(layout.runs[0].x, std::round((300 - width) * GetParam().left));
    EXPECT_FLOAT_EQ(layout.runs[0].top, std::round((100 - LineSkip()) * GetParam().top));
}

INSTANTIATE_TEST_SUITE_P(NineWays, Alignment,
                         testing::Values(Placement{TextAlign::Left, TextAlignVertical::Top, 0, 0},
                                         Placement{TextAlign::Center, TextAlignVertical::Top, 0.5f, 0},
                                         Placement{TextAlign::Right, TextAlignVertical::Top, 1, 0},
                                         Placement{TextAlign::Left, TextAlignVertical::Middle, 0, 0.5f},
                                         Placement{TextAlign::Center, TextAlignVertical::Middle, 0.5f, 0.5f},
                                         Placement{TextAlign::Right, TextAlignVertical::Middle, 1, 0.5f},
                                         Placement{TextAlign::Left, TextAlignVertical::Bottom, 0, 1},
                                         Placement{TextAlign::Center, TextAlignVertical::Bottom, 0.5f, 1},
                                         Placement{TextAlign::Right, TextAlignVertical::Bottom, 1, 1}));

TEST_F(TextLayoutTest, WrappingBreaksAtTheLastSpaceThatFitsAndDropsIt) {
    // The box fits the first three words with two pixels to spare, so the next word has to move
    // down. The space at the break belongs to neither line.
    TextBox box{Width(U"the cat sat") + 2, 200, TextAlign::Left, TextAlignVertical::Top, true};
    TextLayout layout = LayOutText(*fonts, U"the cat sat on the mat", kPixels, box);
    EXPECT_EQ(Lines(layout), (std::vector<std::string>{"the cat sat", "on the mat"}));
    EXPECT_EQ(layout.lines, 2);
    EXPECT_FLOAT_EQ(layout.runs.back().top, LineSkip());
    EXPECT_LE(layout.width, box.width);
}

TEST_F(TextLayoutTest, CentredWrappedLinesAreCentredEachOnItsOwn) {
    TextBox box{Width(U"the cat sat") + 2, 200, TextAlign::Center, TextAlignVertical::Top, true};
    TextLayout layout = LayOutText(*fonts, U"the cat sat on", kPixels, box);
    ASSERT_EQ(Lines(layout).size(), 2u);
    // The last run is the whole second line, so its x must come from its own width and not from
    // that of the wider first line.
    EXPECT_FLOAT_EQ(layout.runs.back().x, std::round((box.width - Width(U"on")) / 2));
}

TEST_F(TextLayoutTest, AWordWiderThanTheBoxBreaksBetweenCharacters) {
    TextBox box{60, 400, TextAlign::Left, TextAlignVertical::Top, true};
    TextLayout layout = LayOutText(*fonts, U"Supercalifragilistic", kPixels, box);
    std::vector<std::string> lines = Lines(layout);
    EXPECT_GT(lines.size(), 2u);
    std::string joined;
    for (const std::string& line : lines) {
        // Half a pixel of slack is allowed over the box width of 60.
        EXPECT_LE(Width(utf8::Decode(line)), 60.5f) << line;
        joined += line;
    }
    // Joining the pieces shows that no character was lost or doubled at a break.
    EXPECT_EQ(joined, "Supercalifragilistic");
}

TEST_F(TextLayoutTest, ChineseBreaksBetweenAnyTwoCharacters) {
    // There is room for three characters and one pixel more. The text has no spaces, so the break
    // has to come after the third.
    TextBox box{Width(U"\u738B\u5C0F\u660E") + 1, 400, TextAlign::Left, TextAlignVertical::Top, true};
    TextLayout layout = LayOutText(*fonts, U"\u738B\u5C0F\u660E\u738B\u5C0F", kPixels, box);
    EXPECT_EQ(Lines(layout), (std::vector<std::string>{"\u738B\u5C0F\u660E", "\u738B\u5C0F"}));
}

TEST_F(TextLayoutTest, WithoutWrappingALineRunsOnPastTheEdges) {
    TextBox box{40, 40, TextAlign::Center, TextAlignVertical::Middle, false};
    TextLayout layout = LayOutText(*fonts, U"a long long line", kPixels, box);
    EXPECT_EQ(layout.lines, 1);
    EXPECT_GT(layout.width, 40);
    // Centring still applies when the line is wider than the box: the spare room is negative, so
    // the line starts left of the edge.
    EXPECT_LT(layout.runs[0].x, 0);
}

TEST_F(TextLayoutTest, NewlinesStartLinesAndAnEmptyOneKeepsItsRoom) {
    TextBox box{300, 300, TextAlign::Left, TextAlignVertical::Top};
    // The pair \\r\\n counts as one line end and the next \\n as another, so the lines are "a", an
    // empty one and "b", with b two line heights down.
    TextLayout layout = LayOutText(*fonts, U"a\r\n\nb", kPixels, box);
    EXPECT_EQ(layout.lines, 3);
    EXPECT_FLOAT_EQ(layout.runs.back().top, 2 * LineSkip());
}

TEST_F(TextLayoutTest, TruncationLeavesOutTheLinesBelowTheBox) {
    // Three pixels over two line heights is too little for a third whole line.
    TextBox box{300, 2 * LineSkip() + 3, TextAlign::Left, TextAlignVertical::Top, false, TextOverflow::Truncate};
    EXPECT_EQ(Lines(LayOutText(*fonts, U"a\nb\nc", kPixels, box)), (std::vector<std::string>{"a", "b"}));
    // The same text in the same box keeps its third line once overflow is allowed.
    box.overflow = TextOverflow::Overflow;
    EXPECT_EQ(Lines(LayOutText(*fonts, U"a\nb\nc", kPixels, box)).size(), 3u);
}

TEST_F(TextLayoutTest, RunsChangeWithTheFaceAndTheDirectionAndSpacesStayWithTheirRun) {
    TextBox box{500, 100};
    TextLayout layout = LayOutText(*fonts, U"Kit \u738B \u0633\u0627\u0631\u0629 12", kPixels, box);
    ASSERT_EQ(layout.runs.size(), 4u);
    // A run is compared by face index, text, right-to-left flag and script code. The space after a
    // word stays in that word's run, even after Arabic, while the digits that follow get a
    // left-to-right run with Zyyy, the code for common characters.
    EXPECT_EQ(layout.runs[0].run, (GlyphRun{0, "Kit ", false, "Latn"}));
    EXPECT_EQ(layout.runs[1].run, (GlyphRun{2, "\u738B ", false, "Hani"}));
    EXPECT_EQ(layout.runs[2].run, (GlyphRun{1, "\u0633\u0627\u0631\u0629 ", true, "Arab"}));
    EXPECT_EQ(layout.runs[3].run, (GlyphRun{0, "12", false, "Zyyy"}));
    // Each run begins exactly where the one before it ends.
    for (std::size_t i = 1; i < layout.runs.size(); ++i)
        EXPECT_FLOAT_EQ(layout.runs[i].x, layout.runs[i - 1].x + static_cast<float>(layout.runs[i - 1].width));
}

TEST_F(TextLayoutTest, RunsOfDifferentFacesShareTheBaseline) {
    TextLayout layout = LayOutText(*fonts, U"Kit\u738B", kPixels, TextBox{300, 100});
    ASSERT_EQ(layout.runs.size(), 2u);
    int first = TTF_FontAscent(fonts->Font(0, kPixels));
    int fallback = TTF_FontAscent(fonts->Font(2, kPixels));
    // A run's top plus its face's ascent is its baseline. The Chinese character comes from face 2,
    // so the tops may differ while these sums agree.
    EXPECT_FLOAT_EQ(layout.runs[0].top + static_cast<float>(first), layout.runs[1].top + static_cast<float>(fallback));
}

TEST_F(TextLayoutTest, NoTextNoRuns) {
    TextLayout layout = LayOutText(*fonts, U"", kPixels, TextBox{300, 100});
    EXPECT_TRUE(layout.runs.empty());
    // Empty text has no line at all, unlike an empty line between two newlines, which is counted.
    EXPECT_EQ(layout.lines, 0);
}

}  // namespace
}  // namespace kl
