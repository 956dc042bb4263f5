#include "engine/video/AvLibrary.h"

#include <gtest/gtest.h>

#include <string>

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

// The libraries built against, with one of them replaced by `file`.
struct Unloadable {
    std::string AvFiles::*library;
    std::string file;
    std::string named;  // what the error must name
};

class AvLibraryOpenTest : public testing::TestWithParam<Unloadable> {};

TEST_P(AvLibraryOpenTest, FailsWithAnErrorNamingWhatIsMissing) {
    AvFiles files = AvLibrary::BuiltAgainst();
    files.*GetParam().library = GetParam().file;
    std::string error;
    EXPECT_FALSE(AvLibrary::Open(files, error).has_value());
    EXPECT_NE(error.find(GetParam().named), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AvLibraryOpenTest,
    testing::Values(
        // Not installed: the first library and the last, after the others loaded.
        Unloadable{&AvFiles::avutil, "libkitline-absent.so.57", "libkitline-absent.so.57 could not be loaded"},
        Unloadable{&AvFiles::avformat, "libkitline-absent.so.59", "libkitline-absent.so.59 could not be loaded"},
        // Loads but is not the library asked for: its first function is missing.
        Unloadable{&AvFiles::avutil, "libSDL2-2.0.so.0", "libSDL2-2.0.so.0 has no function av_log_set_level"},
        Unloadable{&AvFiles::swscale, "libSDL2-2.0.so.0", "libSDL2-2.0.so.0 has no function sws_getCachedContext"}));

}  // namespace
}  // namespace kl
