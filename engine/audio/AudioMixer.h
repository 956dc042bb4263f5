#pragma once
// A mixer asset: the named parameters it exposes, each a gain in decibels that starts at
// 0 dB. Every sound routed through the mixer is scaled by all of them together, so a
// mixer exposing only "MasterVolume" is the master volume of what plays through it.
//
// File (JSON, under content/):  { "exposedParameters": ["MasterVolume"] }
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kl {

class AudioMixer {
public:
    explicit AudioMixer(const std::vector<std::string>& exposedParameters);

    // Logs the file and what is wrong and returns null when the file is not a mixer.
    static std::shared_ptr<AudioMixer> Load(const std::filesystem::path& file);

    // False, changing nothing, when the mixer exposes no parameter of that name.
    bool SetFloat(const std::string& name, float decibels);
    // False, leaving `decibels` as it was, when the mixer exposes no parameter of that name.
    bool GetFloat(const std::string& name, float& decibels) const;

    // The linear factor of all parameters together: 10^(sum of decibels / 20).
    float Gain() const;

private:
    std::map<std::string, float> decibels_;
};

}  // namespace kl
