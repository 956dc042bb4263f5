/*
 * Gives each test a path named after itself, plus whole-file reads, writes and a count by name
 * prefix to check what landed there. FreshPath needs a running test and leaves nothing at the
 * path, so a test that wants a directory there must create it.
 */
#pragma once
// Paths of one test's own in the data directory, removed before the test starts.
#include "engine/store/DataDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace kl::services_test {

inline std::filesystem::path FreshPath(const std::string& suffix) {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name() + suffix;
    // Parameterized tests have slashes in their names: "Sizes/Store.Keeps/0" becomes
    // "Sizes_Store.Keeps_0", one file name instead of nested directories.
    for (char& c : name) {
        if (c == '/') c = '_';
    }
    std::filesystem::path path = DataDirectory() / name;
    std::filesystem::remove_all(path);
    return path;
}

inline void Write(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

inline std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Files in `directory` whose name starts with `prefix`.
inline int CountStartingWith(const std::filesystem::path& directory, const std::string& prefix) {
    int count = 0;
    // Subdirectories count too, but their contents do not; a missing directory throws.
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        if (entry.path().filename().string().starts_with(prefix)) ++count;
    }
    return count;
}

}  // namespace kl::services_test
