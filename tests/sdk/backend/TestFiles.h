#pragma once
// Files for one test: a path of its own in the data directory, and what a file holds.
#include "engine/store/DataDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace kl::testing_files {

// DataDirectory() / "<test name><suffix>", removed so that the test starts without it.
inline std::filesystem::path FreshFileForThisTest(const std::string& suffix) {
    std::filesystem::path file =
        DataDirectory() /
        (std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + suffix);
    std::filesystem::remove(file);
    return file;
}

inline std::string Contents(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

}  // namespace kl::testing_files
