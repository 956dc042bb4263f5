#include "game/core/MainConfig.h"

#include "engine/log/Log.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace kl {

std::shared_ptr<MainConfig> MainConfig::Load(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
        log::Error("Main config {}: the file cannot be read", file.string());
        return nullptr;
    }
    nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        log::Error("Main config {}: not a JSON object", file.string());
        return nullptr;
    }
    auto config = std::make_shared<MainConfig>();
    for (auto [key, flag] : {std::pair{"EnableBootLogo", &config->EnableBootLogo},
                             std::pair{"EnableCommentButton", &config->EnableCommentButton},
                             std::pair{"DemoVersion", &config->DemoVersion}}) {
        auto it = json.find(key);
        if (it == json.end()) continue;
        if (!it->is_boolean()) {
            log::Error("Main config {}: \"{}\" must be true or false, not {}", file.string(), key, it->dump());
            return nullptr;
        }
        *flag = it->get<bool>();
    }
    return config;
}

}  // namespace kl
