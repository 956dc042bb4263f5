#pragma once
// Reading a JSON file of the game's content or settings, with the standard complaints:
// "<file>: the file is missing", "<file>: the file cannot be read" and
// "<file>: not valid JSON: line L, column C: ..." and "<file>: nested deeper than 256 levels".
#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>

namespace kl::content {

// Reads `root / file`; `file` names it in messages.
std::optional<nlohmann::json> ReadJsonFile(const std::filesystem::path& root, const std::string& file);
// Reads `file`, named "<what> <file>" in messages, and expects an object at its top
// ("<what> <file>: not a JSON object" otherwise).
std::optional<nlohmann::json> ReadJsonObject(const std::filesystem::path& file, const std::string& what);
std::optional<nlohmann::json> ParseJson(const std::string& text, const std::string& file);

}  // namespace kl::content
