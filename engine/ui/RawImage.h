#pragma once
// An image that can also show a render texture that something else fills (a video
// player's target) in place of its sprite. The render texture wins when both are set; one
// with no picture in it yet draws nothing. It is laid out as any image: give it a size or
// a RectTransform to show a render texture.
#include "engine/render/RenderTexture.h"
#include "engine/ui/Image.h"

#include <memory>

namespace kl {

class RawImage : public Image {
public:
    // The image's fields and "renderTexture", a render texture file.
    static void Describe(content::Fields<RawImage>& f);

    const std::shared_ptr<RenderTexture>& GetRenderTexture() const { return renderTexture; }
    void SetRenderTexture(std::shared_ptr<RenderTexture> t) { renderTexture = std::move(t); }
    // Neither a sprite nor a render texture.
    bool IsEmpty() const { return !GetSprite() && !renderTexture; }

    void Draw(Renderer& renderer, const View& view) override;

private:
    std::shared_ptr<RenderTexture> renderTexture;
};

}  // namespace kl
