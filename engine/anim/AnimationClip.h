#pragma once
// A keyframed clip: tracks that each move one property of one node below the player's node
// over time. Clips are content files (one JSON object a file):
//
//   { "name": "tap", "loop": true, "tracks": [
//       { "path": "Hand", "property": "position",
//         "keys": [ { "time": 0, "value": [0, 0, 0] },
//                   { "time": 0.4, "value": [0, -20, 0], "ease": "InOutSine" } ] },
//       { "path": "Hand", "property": "sprite",
//         "keys": [ { "time": 0, "value": "sprites/ui/hand.svg" },
//                   { "time": 0.4, "value": "sprites/ui/hand-pressed.svg" } ] } ] }
//
// `path` names the node by child names from the player's node ("Panel/Hand"; "" is the
// player's node itself). Properties: "position", "scale", "rotation" (local, Euler degrees;
// each three numbers), "color" ([r, g, b] or [r, g, b, a], 0 to 1), "alpha" (one number)
// and "sprite" (a sprite path: sprite keys switch, they never blend). A key's "ease" shapes
// the stretch that ends at it (default "Linear"). Keys must come in increasing time; the
// clip lasts until its last key. A looping clip starts over after its last key.
#include "engine/scene/Math.h"
#include "engine/tween/Ease.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace kl {

enum class AnimatedProperty { Position, Scale, Rotation, Color, Alpha, Sprite };

struct AnimationKey {
    float time = 0;
    Color value;                       // x y z in r g b for the vectors, a for alpha
    std::string sprite;                // sprite keys only: a path under content/
    Ease ease = Ease::Linear;          // of the stretch from the key before to this one
};

struct AnimationTrack {
    std::string path;
    AnimatedProperty property = AnimatedProperty::Position;
    std::vector<AnimationKey> keys;  // at least one, in increasing time
};

struct AnimationClip {
    std::string name;
    bool loop = false;
    std::vector<AnimationTrack> tracks;

    // The time of the last key of any track.
    float Length() const;

    // Reads a clip file; on a fault logs one line naming the file and what is wrong and
    // returns null.
    static std::shared_ptr<AnimationClip> Load(const std::filesystem::path& file);
    static std::shared_ptr<AnimationClip> Parse(const std::string& text, const std::string& fileName);
};

// The value of a non-sprite track at `time` (the first key before it, the last after it),
// and the key in force for a sprite track.
Color SampleTrack(const AnimationTrack& track, float time);
const AnimationKey& KeyInForce(const AnimationTrack& track, float time);

}  // namespace kl
