#pragma once
// The application settings that the remote configuration holds: values by key, read with a
// fallback for a key that is absent. A value of the wrong type is logged with the file it
// came from and the key, and read as absent.
#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace kl {

class RemoteSettings {
public:
    RemoteSettings() = default;
    // `values` is a JSON object; `source` names where it came from, for log lines.
    RemoteSettings(nlohmann::json values, std::string source);

    bool Has(const std::string& key) const;
    std::optional<int> FindInt(const std::string& key) const;
    std::optional<std::string> FindString(const std::string& key) const;
    int GetInt(const std::string& key, int fallback) const { return FindInt(key).value_or(fallback); }
    std::string GetString(const std::string& key, std::string fallback) const;

    const nlohmann::json& Values() const { return values_; }
    const std::string& Source() const { return source_; }

private:
    const nlohmann::json* Find(const std::string& key) const;
    void Complain(const std::string& key, const char* expected, const nlohmann::json& got) const;

    nlohmann::json values_ = nlohmann::json::object();
    std::string source_ = "default values";
};

}  // namespace kl
