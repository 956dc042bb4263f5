#pragma once
// Files written by tests into the test program's own data directory (tests run in parallel
// processes; each has its own, see tests/support/TestMain.cpp).
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace kl::test_data {

inline std::filesystem::path DataFile(const std::string& name) {
    const char* data = std::getenv("XDG_DATA_HOME");
    return (data ? std::filesystem::path(data) : std::filesystem::temp_directory_path()) / name;
}

inline std::filesystem::path WriteDataFile(const std::string& name, const std::string& text) {
    auto file = DataFile(name);
    std::ofstream(file) << text;
    return file;
}

}  // namespace kl::test_data
