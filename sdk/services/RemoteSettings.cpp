/*
 * Looks values up by key in a JSON object and converts them only when their type fits. The typed
 * getters go through Find, log a misfit through Complain and return nothing, so a fallback covers
 * wrong types as well as absent keys. Has looks only at presence, so it can be true where FindInt
 * finds nothing.
 */
#include "sdk/services/RemoteSettings.h"

#include "engine/log/Log.h"

#include <limits>
#include <utility>

namespace kl {

RemoteSettings::RemoteSettings(nlohmann::json values, std::string source)
    : values_(values.is_object() ? std::move(values) : nlohmann::json::object()),
      source_(std::move(source)) {}

const nlohmann::json* RemoteSettings::Find(const std::string& key) const {
    auto it = values_.find(key);
    // The pointer leads into values_ and lasts only as long as that object is left unchanged.
    return it == values_.end() ? nullptr : &*it;
}

bool RemoteSettings::Has(const std::string& key) const { return Find(key) != nullptr; }

void RemoteSettings::Complain(const std::string& key, const char* expected,
                              const nlohmann::json& got) const {
    log::Error("{}: \"{}\" expects {}, got {}; read as absent", source_, key, expected, got.dump());
}

std::optional<int> RemoteSettings::FindInt(const std::string& key) const {
    const nlohmann::json* value = Find(key);
    if (!value) return std::nullopt;
    // A number written as 3.0 is stored as floating point and refused, though it is whole.
    if (value->is_number_integer()) {
        auto wide = value->get<long long>();
        // Reading into a wider type first lets 3000000000 be refused where int has 32 bits,
        // instead of being cut to another number.
        if (wide >= std::numeric_limits<int>::min() && wide <= std::numeric_limits<int>::max()) {
            return static_cast<int>(wide);
        }
    }
    Complain(key, "a whole number that fits an int", *value);
    return std::nullopt;
}

std::optional<std::string> RemoteSettings::FindString(const std::string& key) const {
    const nlohmann::json* value = Find(key);
    if (!value) return std::nullopt;
    if (value->is_string()) return value->get<std::string>();
    Complain(key, "a text", *value);
    return std::nullopt;
}

std::string RemoteSettings::GetString(const std::string& key, std::string fallback) const {
    auto found = FindString(key);
    return found ? std::move(*found) : std::move(fallback);
}

}  // namespace kl
