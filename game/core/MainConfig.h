#pragma once
// The game's three switches, a configuration asset read with the content.
//
// File (JSON, under content/):
//   { "EnableBootLogo": true, "EnableCommentButton": true, "DemoVersion": false }
// A key left out keeps its default.
#include <filesystem>
#include <memory>

namespace kl {

struct MainConfig {
    bool EnableBootLogo = true;       // the splash sequence plays before the title
    bool EnableCommentButton = true;  // the comment button and the review prompt
    bool DemoVersion = false;         // the stage-select screen shows its demo notice

    // Logs the file and what is wrong and returns null when the file is not a config.
    static std::shared_ptr<MainConfig> Load(const std::filesystem::path& file);
};

}  // namespace kl
