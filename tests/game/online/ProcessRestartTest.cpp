// The online part across restarts of the process: each launch is a run of the probe
// program, sharing this test's data directory (store, device-id file, backend database).
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Launch {
    int status = -1;
    std::vector<std::string> lines;  // the probe's own lines, without the log
};

// The child inherits the data directory the test program points XDG_DATA_HOME at.
Launch RunProbe(const std::string& arguments) {
    std::string command =
        std::string("LC_ALL=en_US.UTF-8 '") + ONLINE_SESSION_PROBE + "' " + arguments;
    Launch launch;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return launch;
    std::array<char, 512> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) {
        std::string line(buffer.data());
        if (!line.empty() && line.back() == '\n') line.pop_back();
        if (line.rfind("probe: ", 0) == 0) launch.lines.push_back(line.substr(7));
    }
    launch.status = pclose(pipe);
    return launch;
}

TEST(ProcessRestart, TimesFromSeveralDevicesRankInOrderAcrossLaunches) {
    ASSERT_EQ(RunProbe("--device=device-a name=Alice submit=1:12.5 submit=2:30").status, 0);
    ASSERT_EQ(RunProbe("--device=device-b name=Bob submit=1:10.25").status, 0);
    ASSERT_EQ(RunProbe("--device=device-c name=Carol submit=1:11 submit=2:20").status, 0);
    ASSERT_EQ(RunProbe("--device=device-a submit=1:9.5").status, 0);  // better than before
    ASSERT_EQ(RunProbe("--device=device-b submit=1:50").status, 0);   // worse: the best stays

    Launch board = RunProbe("--device=device-d fetch=1 fetch=2 fetch=3");
    ASSERT_EQ(board.status, 0);
    EXPECT_EQ(board.lines, (std::vector<std::string>{
                               "stage 1: 0 Alice -950 US",
                               "stage 1: 1 Bob -1025 US",
                               "stage 1: 2 Carol -1100 US",
                               "stage 2: 0 Carol -2000 US",
                               "stage 2: 1 Alice -3000 US",
                           }));
}

TEST(ProcessRestart, TheDeviceIdentifierFileKeepsThePlayerAcrossLaunches) {
    ASSERT_EQ(RunProbe("name=Dora submit=7:6").status, 0);
    // The stored name comes back, and the same player improves on the time.
    ASSERT_EQ(RunProbe("submit=7:4.5").status, 0);
    Launch board = RunProbe("fetch=7");
    ASSERT_EQ(board.status, 0);
    EXPECT_EQ(board.lines, std::vector<std::string>{"stage 7: 0 Dora -450 US"});
}

}  // namespace
