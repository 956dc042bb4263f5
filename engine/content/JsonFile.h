#pragma once
// Reading a JSON file of the game's content or settings, with the standard complaints:
// "<file>: the file is missing", "<file>: the file cannot be read" and
// "<file>: not valid JSON: line L, column C: ...".
#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>

namespace kl::content {

// Reads `root / file`; `file` names it in messages.
std::optional<nlohmann::json> ReadJsonFile(const std::filesystem::path& root, const std::string& file);
std::optional<nlohmann::json> ParseJson(const std::string& text, const std::string& file);

}  // namespace kl::content
