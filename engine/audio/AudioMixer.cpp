/*
 * Keeps a table of named decibel values and turns their sum into one linear factor. Load checks
 * the whole name list before it builds a mixer, so one bad entry yields null rather than a partial
 * mixer.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/content/JsonFile.h"
#include "engine/log/Log.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace kl {

AudioMixer::AudioMixer(const std::vector<std::string>& exposedParameters) {
    // A name listed twice ends up as one parameter, so it counts once in Gain.
    for (const auto& name : exposedParameters) decibels_[name] = 0;
}

std::shared_ptr<AudioMixer> AudioMixer::Load(const std::filesystem::path& file) {
    auto json = content::ReadJsonObject(file, "Audio mixer");
    if (!json) return nullptr;
    auto parameters = json->find("exposedParameters");
    if (parameters == json->end() || !parameters->is_array()) {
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
    // Looked up with find because operator[] would add an unknown name as a new parameter.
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
    // Adding decibels multiplies gains: -6 and -14 sum to -20, a factor of 0.1. With no parameters
    // the sum is 0 and the factor 1.
    for (const auto& [name, decibels] : decibels_) sum += decibels;
    return std::pow(10.0f, sum / 20.0f);
}

}  // namespace kl
