#pragma once
// One item of the splash sequence: a still texture that fades in, stays and fades out, or
// a video clip (loaded by its catalogue key) that fades in as it plays and out before it
// ends. Either kind may let a click cut it short.
//
// The content writes each item as a FadeTextureItem component on a child node of the
// splash, in list order, since a content field holds no records.
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

#include <memory>
#include <string>

namespace kl {

namespace content {
template <class T>
class Fields;
}

struct FadeTextureInfo {
    // What the splash image shows while the item is on: a sprite, or a render texture
    // (a video item shows its clip only when this is the player's render target).
    std::shared_ptr<Sprite> texture;
    std::shared_ptr<RenderTexture> renderTexture;
    // The catalogue key of a video clip; when set the item is a video item.
    std::string videoPath;
    float fadeInTime = 0.5f;
    float duration = 3.0f;  // a still's hold after its fade-in; unused by video items
    float fadeOutTime = 0.5f;
    bool allowSkip = false;

    bool HasTexture() const { return texture || renderTexture; }
};

class FadeTextureItem : public Component, public FadeTextureInfo {
public:
    // "texture", "renderTexture", "videoPath", "fadeInTime", "duration", "fadeOutTime",
    // "allowSkip".
    static void Describe(content::Fields<FadeTextureItem>& f);

    const FadeTextureInfo& Info() const { return *this; }
};

}  // namespace kl
