/*
 * Fills a rectangle through SDL's renderer, whose draw colour and blend mode stay changed
 * afterwards.
 */
#include "engine/ui/UiDraw.h"

#include "engine/render/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace kl {

void FillPixelRect(Renderer& renderer, Vec2 centre, Vec2 size, Color color) {
    SDL_Renderer* native = renderer.Native();
    // Clamped before scaling, so that 1.2 gives 255 and does not wrap round in Uint8; 0.5 gives
    // 128.
    auto channel = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    SDL_SetRenderDrawBlendMode(native, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(native, channel(color.r), channel(color.g), channel(color.b), channel(color.a));
    SDL_FRect area{centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y};
    SDL_RenderFillRectF(native, &area);
}

}  // namespace kl
