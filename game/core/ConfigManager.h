#pragma once
// Holds the main configuration asset for the whole session. Readers use
// `ConfigManager::Instance()->MainConfig().DemoVersion`.
#include "engine/scene/Component.h"
#include "game/core/MainConfig.h"

#include <memory>

namespace kl {
namespace content {
template <class T>
class Fields;
}

class ConfigManager : public Component {
public:
    static void Describe(content::Fields<ConfigManager>& f);

    explicit ConfigManager(std::shared_ptr<kl::MainConfig> config = nullptr)
        : mainConfig(std::move(config)) {}
    ~ConfigManager() override;

    // Set when the component is created; stays for the session.
    static ConfigManager* Instance() { return instance_; }
    // The content must set the asset.
    const kl::MainConfig& MainConfig() const { return *mainConfig; }

    void OnCreate() override { instance_ = this; }

private:
    inline static ConfigManager* instance_ = nullptr;
    std::shared_ptr<kl::MainConfig> mainConfig;
};

}  // namespace kl
