/*
 * Hands drawing to Image when no render texture is set, otherwise draws the texture's picture over
 * the node's UI rectangle with the image's tint.
 */
#include "engine/ui/RawImage.h"

#include "engine/content/Fields.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace kl {

void RawImage::Describe(content::Fields<RawImage>& f) {
    f.Base<Image>();
    f.Asset("renderTexture", &RawImage::renderTexture);
}

void RawImage::Draw(Renderer& renderer, const View& view) {
    if (!renderTexture) return Image::Draw(renderer, view);
    Color tint = GetColor();
    tint.a = DrawnAlpha();
    // Checked before Acquire, so a fully faded image or a texture with no picture asks nothing of
    // the renderer.
    if (tint.a <= 0 || !renderTexture->HasPicture()) return;
    Rect rect = UiRect();
    Vec2 centre = view.ToScreen({rect.x + rect.width / 2, rect.y + rect.height / 2, 0});
    Vec2 pixels = Vec2{rect.width, rect.height} * view.PixelsPerUnit();
    if (Texture* picture = renderTexture->Acquire(renderer))
        renderer.DrawTexture(*picture, {centre.x - pixels.x / 2, centre.y - pixels.y / 2, pixels.x, pixels.y}, tint);
}

}  // namespace kl
