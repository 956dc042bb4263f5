/*
 * Turns clip JSON into AnimationClip objects and samples their tracks by time. The readers nest
 * from clip to track to key to value, and each throws ClipFault with the place it has reached, so
 * a single fault drops the whole clip. ClipFromJson catches the fault, logs it and returns null.
 * Sampling then relies on what reading enforced: at least one key in a track, and strictly rising
 * times.
 */
#include "engine/anim/AnimationClip.h"

#include "engine/content/JsonFile.h"
#include "engine/log/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <optional>
#include <stdexcept>

namespace kl {

namespace {

using nlohmann::json;

// A fault in a clip file, with what is wrong; Parse turns it into the one log line.
struct ClipFault : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The match is exact and case-sensitive: "alpha" is found, "Alpha" throws.
AnimatedProperty PropertyNamed(const std::string& name) {
    static const std::pair<const char*, AnimatedProperty> kNames[] = {
        {"position", AnimatedProperty::Position}, {"scale", AnimatedProperty::Scale},
        {"rotation", AnimatedProperty::Rotation}, {"color", AnimatedProperty::Color},
        {"alpha", AnimatedProperty::Alpha},       {"sprite", AnimatedProperty::Sprite}};
    for (auto& [n, p] : kNames)
        if (name == n) return p;
    throw ClipFault("unknown property \"" + name + "\"");
}

float Number(const json& value, const std::string& where) {
    // The type is tested before the get because nlohmann's own type error is not a ClipFault and
    // would pass straight through the catch in ClipFromJson.
    if (!value.is_number()) throw ClipFault(where + " expects a number, got " + value.dump());
    return value.get<float>();
}

// The key's value as the property takes it.
void ReadValue(const json& value, AnimatedProperty property, AnimationKey& key, const std::string& where) {
    switch (property) {
        case AnimatedProperty::Sprite:
            if (!value.is_string()) throw ClipFault(where + " expects a sprite path, got " + value.dump());
            key.sprite = value.get<std::string>();
            return;
        case AnimatedProperty::Alpha:
            // Only the a component is written; r, g and b keep their defaults, and PoseTrack takes
            // nothing but a from an alpha track.
            key.value.a = Number(value, where);
            return;
        case AnimatedProperty::Color: {
            if (!value.is_array() || (value.size() != 3 && value.size() != 4))
                throw ClipFault(where + " expects [r, g, b] or [r, g, b, a], got " + value.dump());
            // Starting from ones makes a three-number color opaque: [1, 0.5, 0] is stored as {1,
            // 0.5, 0, 1}.
            float c[4] = {1, 1, 1, 1};
            for (std::size_t i = 0; i < value.size(); ++i) c[i] = Number(value[i], where);
            key.value = {c[0], c[1], c[2], c[3]};
            return;
        }
        // Position, scale and rotation share this case. The fourth component is only filler, which
        // XYZ drops when the pose is set.
        default: {
            if (!value.is_array() || value.size() != 3)
                throw ClipFault(where + " expects [x, y, z], got " + value.dump());
            key.value = {Number(value[0], where), Number(value[1], where), Number(value[2], where), 1};
            return;
        }
    }
}

AnimationKey ReadKey(const json& k, AnimatedProperty property, const std::string& where) {
    if (!k.is_object() || !k.contains("time") || !k.contains("value"))
        throw ClipFault(where + " expects {\"time\": ..., \"value\": ...}");
    AnimationKey key;
    key.time = Number(k["time"], where + " time");
    ReadValue(k["value"], property, key, where + " value");
    if (k.contains("ease")) {
        // An ease that is not a string becomes an empty optional, so it meets the same fault as an
        // unknown name. A key without "ease" skips this and stays Linear.
        auto ease = k["ease"].is_string() ? EaseFromName(k["ease"].get<std::string>()) : std::nullopt;
        if (!ease) throw ClipFault(where + " has an unknown ease " + k["ease"].dump());
        key.ease = *ease;
    }
    return key;
}

AnimationTrack ReadTrack(const json& t, const std::string& where) {
    if (!t.is_object()) throw ClipFault(where + " is not an object");
    AnimationTrack track;
    // Without a "path" the string stays empty, which names the player's own node.
    if (t.contains("path")) {
        if (!t["path"].is_string()) throw ClipFault(where + " path must be a string");
        track.path = t["path"].get<std::string>();
    }
    if (!t.contains("property") || !t["property"].is_string()) throw ClipFault(where + " needs a property");
    // The property has to be known before the keys are read, since it decides which shape
    // ReadValue accepts.
    track.property = PropertyNamed(t["property"].get<std::string>());
    if (!t.contains("keys") || !t["keys"].is_array() || t["keys"].empty())
        throw ClipFault(where + " needs at least one key");
    for (std::size_t i = 0; i < t["keys"].size(); ++i) {
        // The place is built up on the way down, so a fault reads like "track 0 key 2 time expects
        // a number, got ...".
        std::string at = where + " key " + std::to_string(i);
        track.keys.push_back(ReadKey(t["keys"][i], track.property, at));
        // Equal times are refused too: 0, 0.4, 0.4 fails at key 2. This keeps the gap that
        // SampleTrack divides by above zero and the keys sorted for the binary search. The first
        // key's time is not compared with anything, so a track may begin later than 0.
        if (i > 0 && track.keys[i].time <= track.keys[i - 1].time)
            throw ClipFault(at + " does not come after the key before it");
    }
    return track;
}

std::shared_ptr<AnimationClip> ReadClip(const json& j) {
    if (!j.is_object()) throw ClipFault("not a JSON object");
    auto clip = std::make_shared<AnimationClip>();
    if (!j.contains("name") || !j["name"].is_string()) throw ClipFault("needs a \"name\"");
    clip->name = j["name"].get<std::string>();
    if (j.contains("loop")) {
        if (!j["loop"].is_boolean()) throw ClipFault("\"loop\" must be true or false");
        clip->loop = j["loop"].get<bool>();
    }
    // An empty array is accepted and gives a clip of length 0.
    if (!j.contains("tracks") || !j["tracks"].is_array()) throw ClipFault("needs a \"tracks\" array");
    for (std::size_t i = 0; i < j["tracks"].size(); ++i)
        clip->tracks.push_back(ReadTrack(j["tracks"][i], "track " + std::to_string(i)));
    return clip;
}

Color Lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// The index of the last key at or before `time` (0 before the first key).
std::size_t KeyIndexAt(const AnimationTrack& track, float time) {
    // Finds the first key later than `time`; the one before it is in force. With keys at 0, 0.4
    // and 1, time 0.4 stops at index 2 and gives 1. Before the first key there is nothing to step
    // back to, and the test for begin keeps the unsigned index from wrapping.
    auto after = std::upper_bound(track.keys.begin(), track.keys.end(), time,
                                  [](float t, const AnimationKey& k) { return t < k.time; });
    return after == track.keys.begin() ? 0 : static_cast<std::size_t>(after - track.keys.begin()) - 1;
}

std::shared_ptr<AnimationClip> ClipFromJson(const std::optional<json>& j, const std::string& fileName) {
    // An empty optional means there is no JSON to read; it ends here without a log line from this
    // function.
    if (!j) return nullptr;
    try {
        return ReadClip(*j);
    } catch (const ClipFault& fault) {
        log::Error("Animation clip {}: {}; the clip is left out", fileName, fault.what());
        return nullptr;
    }
}

}  // namespace

std::shared_ptr<AnimationClip> AnimationClip::Parse(const std::string& text, const std::string& fileName) {
    return ClipFromJson(content::ParseJson(text, fileName), fileName);
}

std::shared_ptr<AnimationClip> AnimationClip::Load(const std::filesystem::path& file) {
    return ClipFromJson(content::ReadJsonFile(file.parent_path(), file.filename().string()), file.string());
}

float AnimationClip::Length() const {
    float length = 0;
    for (auto& track : tracks) length = std::max(length, track.keys.back().time);
    return length;
}

// The reference points into the track's own key list, so it holds only while that list is left
// unchanged.
const AnimationKey& KeyInForce(const AnimationTrack& track, float time) {
    return track.keys[KeyIndexAt(track, time)];
}

Color SampleTrack(const AnimationTrack& track, float time) {
    std::size_t i = KeyIndexAt(track, time);
    const AnimationKey& from = track.keys[i];
    // The first test covers times before the first key, where KeyIndexAt also answers 0; the
    // second covers times past the last key, where there is no next key to blend towards.
    if (time <= from.time || i + 1 == track.keys.size()) return from.value;
    const AnimationKey& to = track.keys[i + 1];
    // How far `time` lies between the two keys, from 0 to 1. With keys at 0 and 0.4, time 0.1
    // gives 0.25, so a y going from 0 to -20 stands at -5 when the ease is linear.
    float t = (time - from.time) / (to.time - from.time);
    // The ease comes from the later key, as a key shapes the stretch that ends at it.
    return Lerp(from.value, to.value, ApplyEase(to.ease, t));
}

}  // namespace kl
