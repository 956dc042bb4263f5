/*
 * Feeds whole SVG texts to ResizeSvg with a target size of 60 by 40 and a natural size of 30 by
 * 20, and compares the results as exact text. The size attributes of the root tag are dropped and
 * written anew right behind "<svg", together with preserveAspectRatio, while the rest of the
 * document keeps its bytes. Text without a complete svg root tag yields no value.
 */
#include "engine/render/SvgSizing.h"

#include <gtest/gtest.h>

namespace kl {
namespace {

struct Case {
    const char* name;
    const char* svg;
    const char* expected;
};
// GoogleTest finds this by argument-dependent lookup, so a failing case shows its name instead of
// the raw bytes of the struct.
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class ResizeSvgTest : public testing::TestWithParam<Case> {};

TEST_P(ResizeSvgTest, RewritesOnlyTheRootSize) {
    auto sized = ResizeSvg(GetParam().svg, 60, 40, 30, 20);
    ASSERT_TRUE(sized.has_value());
    EXPECT_EQ(*sized, GetParam().expected);
}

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

// The inputs fail for different reasons: "<svgx" merely begins like the tag, the second has no
// tag, and the third ends before its closing bracket.
TEST(ResizeSvg, TextWithoutAnSvgRootIsRefused) {
    EXPECT_FALSE(ResizeSvg("<svgx width=\"3\"></svgx>", 6, 6, 3, 3).has_value());
    EXPECT_FALSE(ResizeSvg("not a picture", 6, 6, 3, 3).has_value());
    EXPECT_FALSE(ResizeSvg("<svg width=\"3\"", 6, 6, 3, 3).has_value());
}

}  // namespace
}  // namespace kl
