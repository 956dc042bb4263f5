#include "engine/content/JsonFile.h"

#include "engine/log/Log.h"
#include "engine/store/JsonDepth.h"

#include <fstream>
#include <sstream>

namespace kl::content {

namespace {

// Reads and parses `path`, naming it `name` in every complaint.
std::optional<nlohmann::json> ReadNamed(const std::filesystem::path& path, const std::string& name) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        log::Error("{}: the file is missing", name);
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (!in) {
        log::Error("{}: the file cannot be read", name);
        return std::nullopt;
    }
    return ParseJson(text.str(), name);
}

}  // namespace

std::optional<nlohmann::json> ReadJsonFile(const std::filesystem::path& root, const std::string& file) {
    return ReadNamed(root / file, file);
}

std::optional<nlohmann::json> ReadJsonObject(const std::filesystem::path& file, const std::string& what) {
    std::string name = what + " " + file.string();
    auto json = ReadNamed(file, name);
    if (json && !json->is_object()) {
        log::Error("{}: not a JSON object", name);
        return std::nullopt;
    }
    return json;
}

std::optional<nlohmann::json> ParseJson(const std::string& text, const std::string& file) {
    try {
        return ParseJsonWithinDepth(text);
    } catch (const JsonTooDeep& e) {
        log::Error("{}: {}", file, e.what());
        return std::nullopt;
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
