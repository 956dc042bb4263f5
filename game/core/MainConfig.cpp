/*
 * Builds the configuration from a JSON file, starting from the struct's defaults and overwriting
 * the flags whose keys are present.
 */
#include "game/core/MainConfig.h"

#include "engine/log/Log.h"
#include "engine/content/JsonFile.h"

namespace kl {

std::shared_ptr<MainConfig> MainConfig::Load(const std::filesystem::path& file) {
    auto json = content::ReadJsonObject(file, "Main config");
    if (!json) return nullptr;
    auto config = std::make_shared<MainConfig>();
    // Each key is paired with a pointer into the new object. One value that is not a boolean, even
    // 0 or 1, rejects the whole file.
    for (auto [key, flag] : {std::pair{"EnableBootLogo", &config->EnableBootLogo},
                             std::pair{"EnableCommentButton", &config->EnableCommentButton},
                             std::pair{"DemoVersion", &config->DemoVersion}}) {
        auto it = json->find(key);
        if (it == json->end()) continue;
        if (!it->is_boolean()) {
            log::Error("Main config {}: \"{}\" must be true or false, not {}", file.string(), key, it->dump());
            return nullptr;
        }
        *flag = it->get<bool>();
    }
    return config;
}

}  // namespace kl
