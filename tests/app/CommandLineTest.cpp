/*
 * Calls HandleCommandLine with argument lists and two string streams in place of the console, then
 * compares the returned status and the text written. The second test ties the printed version to
 * VersionLine.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <sstream>

namespace kl {
namespace {

struct CommandLineCase {
    std::vector<std::string> args;
    // No arguments give no status at all; help and version give 0 and a mistake gives 2.
    std::optional<int> status;
    const char* out;  // the start of what is printed on stdout
    const char* err;  // the start of what is printed on stderr
};

TEST(CommandLine, HelpAndVersionPrintAndExitAndMistakesAreSaid) {
    const std::vector<CommandLineCase> cases{
        {{}, std::nullopt, "", ""},
        {{"--help"}, 0, "usage: kitline [--help] [--version]", ""},
        {{"-h"}, 0, "usage: kitline", ""},
        {{"--version"}, 0, "kitline ", ""},
        {{"--fullscreen"}, 2, "", "kitline: unknown option --fullscreen\nusage: kitline"},
        {{"stage-01"}, 2, "", "kitline: unexpected argument stage-01\nusage: kitline"},
    };
    for (const CommandLineCase& c : cases) {
        std::ostringstream out, err;
        EXPECT_EQ(HandleCommandLine(c.args, out, err), c.status) << testing::PrintToString(c.args);
        // Only the beginning is compared, so the rest of the usage text can change without
        // touching the table.
        EXPECT_TRUE(out.str().starts_with(c.out)) << out.str();
        EXPECT_TRUE(err.str().starts_with(c.err)) << err.str();
    }
}

TEST(CommandLine, TheVersionIsOneLineWithANumber) {
    std::ostringstream out, err;
    HandleCommandLine({"--version"}, out, err);
    EXPECT_EQ(out.str(), VersionLine() + "\n");
    EXPECT_NE(VersionLine().find_first_of("0123456789"), std::string::npos);
}

}  // namespace
}  // namespace kl
