#include "engine/content/JsonFile.h"

#include "engine/log/Log.h"

#include <fstream>
#include <sstream>

namespace kl::content {

std::optional<nlohmann::json> ReadJsonFile(const std::filesystem::path& root, const std::string& file) {
    std::filesystem::path path = root / file;
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        log::Error("{}: the file is missing", file);
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (!in) {
        log::Error("{}: the file cannot be read", file);
        return std::nullopt;
    }
    return ParseJson(text.str(), file);
}

std::optional<nlohmann::json> ParseJson(const std::string& text, const std::string& file) {
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        // The library's text reads "[json.exception.parse_error.101] parse error at line 3, ...";
        // a number too large for a double is not a parse error to it but an out-of-range one
        // ("[json.exception.out_of_range.406] number overflow parsing '1e400'").
        std::string detail = e.what();
        auto at = detail.find(" at line ");
        auto tag = detail.find("] ");
        if (at != std::string::npos) {
            detail = detail.substr(at + 4);
        } else if (detail.starts_with("[json.exception.") && tag != std::string::npos) {
            detail = detail.substr(tag + 2);
        }
        log::Error("{}: not valid JSON: {}", file, detail);
        return std::nullopt;
    }
}

}  // namespace kl::content
