// The settings readers on any bytes: the main config, the audio mixer, the backend settings
// and the asset catalogue each read the same file and either take it or log and refuse it.
#include "engine/assets/Catalogue.h"
#include "engine/audio/AudioMixer.h"
#include "game/boot/BackendSettings.h"
#include "game/core/MainConfig.h"
#include "tests/fuzz/FuzzSupport.h"

#include <fstream>

namespace {

std::filesystem::path root;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    root = kl::fuzz::PrepareProcess() / "content";
    std::filesystem::create_directories(root / "settings");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    const std::filesystem::path file = root / "settings" / "backend.json";
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                   static_cast<std::streamsize>(size));
    (void)kl::MainConfig::Load(file);
    (void)kl::AudioMixer::Load(file);
    (void)kl::ReadBackendSettings(root);
    kl::Catalogue catalogue;
    (void)catalogue.Read(root, "settings/backend.json");
    return 0;
}
