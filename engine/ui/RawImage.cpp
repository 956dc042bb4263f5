#include "engine/ui/RawImage.h"

#include "engine/content/Fields.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

#include <cmath>

namespace kl {

void RawImage::Describe(content::Fields<RawImage>& f) {
    f.Base<Image>();
    f.Asset("renderTexture", &RawImage::renderTexture);
}

void RawImage::Draw(Renderer& renderer, const View& view) {
    if (!renderTexture) return Image::Draw(renderer, view);
    Color tint = GetColor();
    tint.a = DrawnAlpha();
    if (tint.a <= 0 || !renderTexture->HasPicture()) return;
    Vec2 own = Size();
    if (own.x == 0 && own.y == 0)
        own = {static_cast<float>(renderTexture->Width()), static_cast<float>(renderTexture->Height())};
    Vec3 scale = GetNode().WorldScale();
    Vec2 pixels = Vec2{std::abs(own.x * scale.x), std::abs(own.y * scale.y)} * view.PixelsPerUnit();
    Vec2 centre = view.ToScreen(GetNode().Position());
    if (Texture* picture = renderTexture->Acquire(renderer))
        renderer.DrawTexture(*picture, {centre.x - pixels.x / 2, centre.y - pixels.y / 2, pixels.x, pixels.y}, tint);
}

}  // namespace kl
