/*
 * Checks the functions that work on SVG text: giving the root tag a new size, cutting its view box
 * to a band of rows, and reading the natural size from its attributes. The rewriting tests compare
 * whole strings, so the order of attributes and the white space count too. The natural size is
 * also held against the size SDL_image gives when it draws the same document. Text that a function
 * cannot handle yields an empty optional.
 */
#include "engine/render/SvgSizing.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace kl {
namespace {

// `expected` is the whole document after resizing, and `name` becomes part of the test's name, so
// it may hold only letters, digits and underscores.
struct Case {
    const char* name;
    const char* svg;
    const char* expected;
};
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class ResizeSvgTest : public testing::TestWithParam<Case> {};

TEST_P(ResizeSvgTest, RewritesOnlyTheRootSize) {
    // 60 x 40 is the new size and 30 x 20 the natural one. The natural size reaches the output
    // only when the document has no view box of its own.
    auto sized = ResizeSvg(GetParam().svg, 60, 40, 30, 20);
    ASSERT_TRUE(sized.has_value());
    EXPECT_EQ(*sized, GetParam().expected);
}

// In each case the new width, height and preserveAspectRatio go right behind the root's name, and
// the old ones are taken out wherever they stood. A look-alike such as stroke-width stays, as does
// the width of an inner element. The last case has a closing bracket inside quotes, where a plain
// search would end the tag too early.
INSTANTIATE_TEST_SUITE_P(
    Documents, ResizeSvgTest,
    testing::Values(
        Case{"WithViewBox",
             R"(<svg xmlns="http://www.w3.org/2000/svg" width="30" height="20" viewBox="0 0 30 20"><rect width="5"/></svg>)",
             R"(<svg width="60" height="40" preserveAspectRatio="none" xmlns="http://www.w3.org/2000/svg" viewBox="0 0 30 20"><rect width="5"/></svg>)"},
        Case{"WithoutViewBoxGetsTheNaturalOne",
             R"(<svg width="30px" height='20px'><circle r="3"/></svg>)",
             R"(<svg width="60" height="40" preserveAspectRatio="none" viewBox="0 0 30 20"><circle r="3"/></svg>)"},
        Case{"PrologAndOtherAttributesStay",
             "<?xml version=\"1.0\"?>\n<svg\n  stroke-width=\"2\"\n  width = \"30\" viewBox=\"0 0 30 20\" preserveAspectRatio=\"xMinYMin\">\n</svg>",
             "<?xml version=\"1.0\"?>\n<svg width=\"60\" height=\"40\" preserveAspectRatio=\"none\"\n  stroke-width=\"2\"\n  viewBox=\"0 0 30 20\">\n</svg>"},
        Case{"AQuotedAngleBracketIsNotTheTagEnd",
             R"(<svg data-note="a>b" width="30" height="20" viewBox="0 0 30 20"/>)",
             R"(<svg width="60" height="40" preserveAspectRatio="none" data-note="a>b" viewBox="0 0 30 20"/>)"}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(ResizeSvg, TextWithoutAnSvgRootIsRefused) {
    // The name starts with the right letters but belongs to another element, so a match on the
    // prefix alone would wrongly accept it.
    EXPECT_FALSE(ResizeSvg("<svgx width=\"3\"></svgx>", 6, 6, 3, 3).has_value());
    EXPECT_FALSE(ResizeSvg("not a picture", 6, 6, 3, 3).has_value());
    // The root is the right one, but its tag never ends.
    EXPECT_FALSE(ResizeSvg("<svg width=\"3\"", 6, 6, 3, 3).has_value());
}

TEST(ResizeSvgBand, CutsTheViewBoxToTheRowsOfTheBand) {
    // 100 rows over 50 units: rows 40..69 are units 20..35.
    auto band = ResizeSvgBand(R"(<svg width="30" height="20" viewBox="0 0 60 50"><rect width="5"/></svg>)", 60, 100, 40,
                              30, 30, 20);
    ASSERT_TRUE(band.has_value());
    // The height is that of the band, 30, not of the whole picture, 100. In the view box 40 / 100
    // * 50 = 20 is the top and 30 / 100 * 50 = 15 the height, while x and width stay whole.
    EXPECT_EQ(*band, R"(<svg width="60" height="30" preserveAspectRatio="none" viewBox="0 20 60 15"><rect width="5"/></svg>)");
    // Without a view box the natural 30 x 20 takes its place: rows 10..19 of 40 are units 5..10 of
    // 20.
    auto natural = ResizeSvgBand(R"(<svg width="30" height="20"/>)", 30, 40, 10, 10, 30, 20);
    ASSERT_TRUE(natural.has_value());
    EXPECT_EQ(*natural, R"(<svg width="30" height="10" preserveAspectRatio="none" viewBox="0 5 30 5"/>)");
    // A view box that is present but unreadable is refused; the natural size does not stand in for
    // it.
    EXPECT_FALSE(ResizeSvgBand(R"(<svg viewBox="0 0 what"/>)", 30, 40, 10, 10, 30, 20).has_value());
}

// An empty `expected` means that the attributes do not settle the size.
struct SizeCase {
    const char* name;
    const char* svg;
    std::optional<std::pair<int, int>> expected;
};
void PrintTo(const SizeCase& c, std::ostream* out) { *out << c.name; }

// The size the SVG reader gives when it draws the document.
std::optional<std::pair<int, int>> DrawnSize(std::string_view svg) {
    // The length is passed along, so the text needs no terminating zero. The final 1 lets
    // SDL_image close the stream, also when loading fails.
    SDL_Surface* picture = IMG_Load_RW(SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size())), 1);
    if (picture == nullptr) return std::nullopt;
    std::pair size{picture->w, picture->h};
    SDL_FreeSurface(picture);
    return size;
}

class SvgNaturalSizeTest : public testing::TestWithParam<SizeCase> {};

// Read from the attributes, the size is the one drawing gives; where it cannot be read,
// drawing is left to tell.
TEST_P(SvgNaturalSizeTest, ReadsTheSizeDrawingWouldGive) {
    const SizeCase& c = GetParam();
    EXPECT_EQ(SvgNaturalSize(c.svg), c.expected);
    // Cases without an expected size are not drawn, because drawing may well find one: 1in is a
    // size to the reader, though not to SvgNaturalSize.
    if (c.expected) {
        EXPECT_EQ(DrawnSize(c.svg), c.expected);
    }
}

using Size = std::pair<int, int>;
// Fractions round up, so 10.5 gives 11 and 0.2 gives 1 instead of vanishing. A side of zero is
// taken from the view box by itself: width 0 becomes 12 while the height stays 7.
INSTANTIATE_TEST_SUITE_P(
    Documents, SvgNaturalSizeTest,
    testing::Values(
        SizeCase{"WholeNumbers", R"(<svg width="30" height="20" viewBox="0 0 60 40"><rect width="5" height="5"/></svg>)",
                 Size{30, 20}},
        SizeCase{"FractionsRoundUp", R"(<svg width="10.5" height="0.2"><rect width="5" height="5"/></svg>)", Size{11, 1}},
        SizeCase{"PixelsAndSignsAndExponents", R"(<svg width="1e1px" height='+5'><rect width="5" height="5"/></svg>)",
                 Size{10, 5}},
        SizeCase{"ViewBoxAlone", R"(<svg viewBox="0,0 30.4, 40.6"><rect width="5" height="5"/></svg>)", Size{31, 41}},
        SizeCase{"ViewBoxForAZeroSide", R"(<svg width="0" height="7" viewBox="0 0 12 50"><rect width="5"/></svg>)",
                 Size{12, 7}},
        SizeCase{"StrokeWidthIsNoWidth", R"(<svg stroke-width="3" viewBox="0 0 8 9"><rect width="5"/></svg>)",
                 Size{8, 9}},
        SizeCase{"OtherUnitsAreLeftToDrawing", R"(<svg width="1in" height="20"></svg>)", std::nullopt},
        SizeCase{"PercentagesAreLeftToDrawing", R"(<svg width="50%" height="20" viewBox="0 0 100 50"></svg>)",
                 std::nullopt},
        SizeCase{"NoSizeIsLeftToDrawing", R"(<svg><rect x="3" width="5" height="7"/></svg>)", std::nullopt},
        SizeCase{"SpacedNumbersAreLeftToDrawing", R"(<svg width=" 12 " height="5"></svg>)", std::nullopt},
        SizeCase{"NoRoot", R"(<svgx width="3" height="3"></svgx>)", std::nullopt}),
    [](const testing::TestParamInfo<SizeCase>& info) { return std::string(info.param.name); });

TEST(SvgNaturalSize, AgreesWithDrawingOnEverySpriteOfTheGame) {
    int read = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(KITLINE_CONTENT_DIR) / "sprites")) {
        if (entry.path().extension() != ".svg") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        auto size = SvgNaturalSize(text.str());
        // Stricter than the cases above: every sprite in this directory must state a size that can
        // be read without drawing it.
        ASSERT_TRUE(size.has_value()) << entry.path();
        EXPECT_EQ(size, DrawnSize(text.str())) << entry.path();
        ++read;
    }
    // Without this the test would pass on a directory that holds no SVG at all.
    EXPECT_GT(read, 0);
}

}  // namespace
}  // namespace kl
