#include "engine/audio/AudioMixer.h"

#include "engine/log/Log.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>

namespace kl {

AudioMixer::AudioMixer(const std::vector<std::string>& exposedParameters) {
    for (const auto& name : exposedParameters) decibels_[name] = 0;
}

std::shared_ptr<AudioMixer> AudioMixer::Load(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
        log::Error("Audio mixer {}: the file cannot be read", file.string());
        return nullptr;
    }
    nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    if (json.is_discarded()) {
        log::Error("Audio mixer {}: not valid JSON", file.string());
        return nullptr;
    }
    auto parameters = json.find("exposedParameters");
    if (!json.is_object() || parameters == json.end() || !parameters->is_array()) {
        log::Error("Audio mixer {}: \"exposedParameters\" must be an array of names", file.string());
        return nullptr;
    }
    std::vector<std::string> names;
    for (const auto& name : *parameters) {
        if (!name.is_string()) {
            log::Error("Audio mixer {}: \"exposedParameters\" holds {}, not a name", file.string(), name.dump());
            return nullptr;
        }
        names.push_back(name.get<std::string>());
    }
    return std::make_shared<AudioMixer>(names);
}

bool AudioMixer::SetFloat(const std::string& name, float decibels) {
    auto it = decibels_.find(name);
    if (it == decibels_.end()) return false;
    it->second = decibels;
    return true;
}

bool AudioMixer::GetFloat(const std::string& name, float& decibels) const {
    auto it = decibels_.find(name);
    if (it == decibels_.end()) return false;
    decibels = it->second;
    return true;
}

float AudioMixer::Gain() const {
    float sum = 0;
    for (const auto& [name, decibels] : decibels_) sum += decibels;
    return std::pow(10.0f, sum / 20.0f);
}

}  // namespace kl
