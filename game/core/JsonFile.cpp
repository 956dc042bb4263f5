/*
 * Reads a file into a JSON object and reports failure through the log and an empty result.
 */
#include "game/core/JsonFile.h"

#include "engine/log/Log.h"

#include <fstream>

namespace kl {

std::optional<nlohmann::json> ReadJsonObject(const std::filesystem::path& file, const std::string& what) {
    std::ifstream in(file);
    if (!in) {
        log::Error("{} {}: the file cannot be read", what, file.string());
        return std::nullopt;
    }
    // With exceptions turned off, malformed text yields a discarded value, which the next check
    // refuses together with valid non-objects such as an array.
    nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        log::Error("{} {}: not a JSON object", what, file.string());
        return std::nullopt;
    }
    return json;
}

}  // namespace kl
