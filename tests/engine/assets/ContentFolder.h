/*
 * Gives a running test its own directory on disk, which it can fill with files by relative path
 * and which goes away with the object.
 */
#pragma once
// A throwaway content folder for one test, removed afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace kl::testing_assets {

class ContentFolder {
public:
    ContentFolder() : root_(std::filesystem::path(testing::TempDir()) / ("kitline-content-" + UniqueName())) {
        std::filesystem::create_directories(root_);
    }
    ~ContentFolder() { std::filesystem::remove_all(root_); }
    // A copy would share root_, and the first destructor to run would delete the folder under the
    // other.
    ContentFolder(const ContentFolder&) = delete;
    ContentFolder& operator=(const ContentFolder&) = delete;

    const std::filesystem::path& Root() const { return root_; }
    void Write(const std::string& path, const std::string& text) const {
        // An ofstream creates no directories, so those in the path must exist first.
        std::filesystem::create_directories((root_ / path).parent_path());
        std::ofstream(root_ / path) << text;
    }
    void Remove(const std::string& path) const { std::filesystem::remove(root_ / path); }

private:
    static std::string UniqueName() {
        // This is null when no test is running, so construct the folder inside a test.
        const auto* test = testing::UnitTest::GetInstance()->current_test_info();
        return std::string(test->test_suite_name()) + "-" + test->name();
    }
    std::filesystem::path root_;
};

}  // namespace kl::testing_assets
