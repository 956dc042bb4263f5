#include "engine/video/AvLibrary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kl {
namespace {

TEST(AvLibraryTest, TheLibrariesBuiltAgainstLoadWithEveryFunction) {
    std::string error;
    const AvLibrary* av = AvLibrary::Load(error);
    ASSERT_NE(av, nullptr) << error;
    EXPECT_TRUE(error.empty()) << error;
    EXPECT_EQ(AvLibrary::Load(error), av);
    EXPECT_EQ(&Av(), av);
    // A call through the table reaches the library.
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    EXPECT_EQ(av->av_strerror(AVERROR(EINVAL), text, sizeof text), 0);
    EXPECT_STRNE(text, "");
}

struct Unloadable {
    std::vector<std::string> files;
    std::string named;  // what the error must name
};

class AvLibraryOpenTest : public testing::TestWithParam<Unloadable> {};

TEST_P(AvLibraryOpenTest, FailsWithAnErrorNamingWhatIsMissing) {
    std::string error;
    EXPECT_FALSE(AvLibrary::Open(GetParam().files, error).has_value());
    EXPECT_NE(error.find(GetParam().named), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(Cases, AvLibraryOpenTest,
                         testing::Values(
                             // A library that is not installed, after one that is.
                             Unloadable{{"libSDL2-2.0.so.0", "libkitline-absent.so.59"}, "libkitline-absent.so.59"},
                             // A library that loads but is not FFmpeg: the first function missing.
                             Unloadable{{"libSDL2-2.0.so.0"}, "av_log_set_level"},
                             Unloadable{{}, "av_log_set_level"}));

}  // namespace
}  // namespace kl
