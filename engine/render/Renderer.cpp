/*
 * Draws a scene through its active cameras into the window, and offers the drawing calls that
 * drawables use meanwhile. RenderFrame picks the target, clears it, gathers the sorted drawables
 * once and hands them to each camera in depth order before presenting. With an SDL software
 * renderer the frame goes straight to the window; otherwise it goes to an offscreen texture that
 * Present copies over. The screen size is read once at the start of a frame and kept in size_, so
 * every camera in that frame works from the same one.
 */
#include "engine/render/Renderer.h"

#include "engine/log/Log.h"
#include "engine/render/Drawable.h"
#include "engine/render/Strip.h"
#include "engine/scene/Scene.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kl {

namespace {

Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

SDL_Color ToSdl(Color c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

void SetDrawColor(SDL_Renderer* renderer, Color c) {
    SDL_Color s = ToSdl(c);
    SDL_SetRenderDrawColor(renderer, s.r, s.g, s.b, s.a);
}

// Whole pixels covering the rectangle, edges rounded, so neighbouring viewports meet.
SDL_Rect Covering(PixelRect r) {
    int left = static_cast<int>(std::lround(r.x)), top = static_cast<int>(std::lround(r.y));
    int right = static_cast<int>(std::lround(r.x + r.width)), bottom = static_cast<int>(std::lround(r.y + r.height));
    return {left, top, right - left, bottom - top};
}

// True when every pixel of the picture covers fully: no alpha below opaque, no colour key.
// Formats other than 32-bit ones with alpha are taken at their word only when they have
// no alpha at all.
bool IsOpaque(SDL_Surface& picture) {
    const SDL_PixelFormat& format = *picture.format;
    // With a colour key or a palette, transparency is not held in the pixel's own alpha bits, so
    // such pictures count as not opaque.
    if (SDL_HasColorKey(&picture) || format.palette != nullptr) return false;
    if (format.Amask == 0) return true;
    if (format.BytesPerPixel != 4 || SDL_LockSurface(&picture) != 0) return false;
    bool opaque = true;
    for (int y = 0; y < picture.h && opaque; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(picture.pixels) + y * picture.pitch);
        for (int x = 0; x < picture.w; ++x)
            if ((row[x] & format.Amask) != format.Amask) {
                opaque = false;
                break;
            }
    }
    SDL_UnlockSurface(&picture);
    return opaque;
}

}  // namespace

// sprites_ makes its textures through CreateTexture on this renderer. The lambda holds `this`, so
// the renderer must stay at one address for as long as sprites_ may call it.
Renderer::Renderer(Scene& scene, Platform& platform)
    : scene_(scene),
      platform_(platform),
      native_(platform.NativeRenderer()),
      sprites_([this](SDL_Surface& picture) { return CreateTexture(picture); }) {}

Renderer::~Renderer() = default;

void Renderer::RenderFrame() {
    if (!PrepareFrameTarget()) return;
    SDL_SetRenderTarget(native_, frame_ ? frame_->Native() : nullptr);
    SDL_RenderSetClipRect(native_, nullptr);
    SDL_SetRenderDrawBlendMode(native_, SDL_BLENDMODE_NONE);
    SetDrawColor(native_, barColor_);
    SDL_RenderClear(native_);
    SDL_SetRenderDrawBlendMode(native_, SDL_BLENDMODE_BLEND);
    std::vector<Drawable*> drawables = VisibleDrawables();
    // The overlay is drawn once, right after the topmost camera that sees the world layer; cameras
    // drawn later still cover it.
    Camera* world = CameraFor(scene_, Layer::World);
    for (Camera* camera : CamerasInDrawOrder(scene_)) {
        DrawCamera(*camera, drawables);
        if (camera == world && debugOverlay_) DrawDebugLines(*camera);
    }
    SDL_RenderSetClipRect(native_, nullptr);
    Present();
    sprites_.EndFrame();
}

// On false, RenderFrame leaves before it draws or presents anything, so the window is not touched
// in that frame.
bool Renderer::PrepareFrameTarget() {
    ScreenSize size = platform_.Size();
    if (size.width <= 0 || size.height <= 0) return false;  // minimised: nothing to draw
    size_ = size;
    if (DrawsStraightToWindow()) {
        frame_.reset();
        return true;
    }
    // The offscreen frame is kept until the size changes. The old one is let go before the new one
    // is made, so the two are not held together.
    if (!frame_ || frame_->Width() != size.width || frame_->Height() != size.height) {
        frame_.reset();
        frame_ = CreateTargetTexture(size.width, size.height);
        if (!frame_) return false;
        SDL_SetTextureBlendMode(frame_->Native(), SDL_BLENDMODE_NONE);
    }
    return true;
}

// Picks a format with the window's own channel order plus alpha, so colours need no reordering
// when the software renderer copies them. UNKNOWN tells CreateTexture to leave the picture's
// format alone.
Uint32 Renderer::TextureFormat() const {
    if (!DrawsStraightToWindow()) return SDL_PIXELFORMAT_UNKNOWN;
    switch (SDL_GetWindowPixelFormat(SDL_RenderGetWindow(native_))) {
        case SDL_PIXELFORMAT_RGB888: return SDL_PIXELFORMAT_ARGB8888;
        case SDL_PIXELFORMAT_BGR888: return SDL_PIXELFORMAT_ABGR8888;
        default: return SDL_PIXELFORMAT_UNKNOWN;
    }
}

bool Renderer::DrawsStraightToWindow() const {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(native_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

std::vector<Drawable*> Renderer::VisibleDrawables() const {
    std::vector<Drawable*> visible;
    // Drawable does not derive from Component, so the cast crosses to the component side of the
    // same object; a drawable without one is skipped.
    for (Drawable* d : scene_.FindAll<Drawable>())
        if (auto* c = dynamic_cast<Component*>(d); c != nullptr && c->IsActiveAndEnabled()) visible.push_back(d);
    std::stable_sort(visible.begin(), visible.end(),
                     [](const Drawable* a, const Drawable* b) { return a->SortOrder() < b->SortOrder(); });
    return visible;
}

void Renderer::DrawCamera(const Camera& camera, const std::vector<Drawable*>& drawables) {
    SDL_Rect clip = Covering(camera.PixelViewport(size_));
    if (clip.w <= 0 || clip.h <= 0) return;
    SDL_RenderSetClipRect(native_, &clip);
    if (camera.ClearsBackground()) {
        // With blending off the background replaces what lies below, even where its alpha is under
        // 1. The drawables need blending, so it goes back on afterwards.
        SDL_SetRenderDrawBlendMode(native_, SDL_BLENDMODE_NONE);
        SetDrawColor(native_, camera.BackgroundColor());
        SDL_RenderFillRect(native_, &clip);
        SDL_SetRenderDrawBlendMode(native_, SDL_BLENDMODE_BLEND);
    }
    View view{camera, size_};
    for (Drawable* d : drawables)
        if (Sees(camera.Culling(), d->DrawLayer())) d->Draw(*this, view);
}

void Renderer::DrawDebugLines(const Camera& camera) {
    if (!debugLines_) return;
    View view{camera, size_};
    for (const DebugLine& line : debugLines_())
        DrawLine(view.ToScreen({line.from.x, line.from.y, 0}), view.ToScreen({line.to.x, line.to.y, 0}), line.color);
}

void Renderer::Present() {
    if (frame_) {
        // The frame covers the whole window and replaces what was there.
        SDL_SetRenderTarget(native_, nullptr);
        SDL_RenderCopy(native_, frame_->Native(), nullptr, nullptr);
    }
    SDL_RenderPresent(native_);
    drawn_ = true;
}

bool Renderer::SaveScreenshot(const std::filesystem::path& file) {
    if (!drawn_) {
        log::Error("screenshot {}: no frame has been drawn yet", file.string());
        return false;
    }
    SurfacePtr shot(SDL_CreateRGBSurfaceWithFormat(0, size_.width, size_.height, 24, SDL_PIXELFORMAT_RGB24));
    // SDL_RenderReadPixels reads the current target, so the one holding the frame is bound first:
    // the offscreen texture if there is one, else the window. The window is bound again before the
    // result is checked, so a failed read leaves it bound too.
    SDL_SetRenderTarget(native_, frame_ ? frame_->Native() : nullptr);
    bool read = shot && SDL_RenderReadPixels(native_, nullptr, SDL_PIXELFORMAT_RGB24, shot->pixels, shot->pitch) == 0;
    SDL_SetRenderTarget(native_, nullptr);
    if (!read || IMG_SavePNG(shot.get(), file.string().c_str()) != 0) {
        log::Error("screenshot {}: cannot save ({})", file.string(), SDL_GetError());
        return false;
    }
    return true;
}

void Renderer::DrawSprite(const Sprite& sprite, Vec2 centre, Vec2 size, Color tint, float angleDegrees, bool flipX,
                          bool flipY) {
    // The texture is requested in whole pixels, at the size it will be drawn: 99.6 by 50.2 becomes
    // 100 by 50. A side under half a pixel rounds to 0 and draws nothing.
    float width = std::round(size.x);
    float height = std::round(size.y);
    if (width < 1 || height < 1) return;
    Texture* texture = SpriteTexture(sprite, static_cast<int>(width), static_cast<int>(height));
    if (texture == nullptr) return;
    DrawTexture(*texture, {centre.x - width / 2, centre.y - height / 2, width, height}, tint, angleDegrees, flipX,
                flipY);
}

void Renderer::DrawTexture(const Texture& texture, PixelRect destination, Color tint, float angleDegrees, bool flipX,
                           bool flipY) {
    SDL_Color c = ToSdl(tint);
    SDL_Texture* native = texture.Native();
    // Blending an opaque picture at full alpha gives the picture itself, at a cost. Turned,
    // its edges cover pixels only in part, so it blends.
    bool covers = texture.Opaque() && c.a == 255 && angleDegrees == 0;
    // Blend mode and tint are stored on the SDL texture, which several draws may share, so they
    // are set anew each time; otherwise the last draw's tint would carry over.
    SDL_SetTextureBlendMode(native, covers ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(native, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(native, c.a);
    SDL_FRect dst{destination.x, destination.y, destination.width, destination.height};
    int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyExF(native_, native, nullptr, &dst, angleDegrees, nullptr, static_cast<SDL_RendererFlip>(flip));
}

void Renderer::DrawLine(Vec2 from, Vec2 to, Color color) {
    SetDrawColor(native_, color);
    SDL_RenderDrawLineF(native_, from.x, from.y, to.x, to.y);
}

// Each segment is a triangle from the centre to two neighbouring rim points. The radius in pixels
// sets their number, held between 16 and 128: radius 5 gives 16, radius 40 gives 40 and radius 300
// gives 128.
void Renderer::FillCircle(Vec2 centre, float radius, Color color) {
    if (radius <= 0) return;
    // A fan of triangles fine enough that its edge is smooth at this radius.
    int segments = std::clamp(static_cast<int>(radius), 16, 128);
    SDL_Color c = ToSdl(color);
    std::vector<SDL_Vertex> vertices;
    vertices.reserve(static_cast<std::size_t>(segments) * 3);
    for (int i = 0; i < segments; ++i) {
        float a0 = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(segments);
        float a1 = 2 * std::numbers::pi_v<float> * static_cast<float>(i + 1) / static_cast<float>(segments);
        vertices.push_back({{centre.x, centre.y}, c, {0, 0}});
        vertices.push_back({{centre.x + radius * std::cos(a0), centre.y + radius * std::sin(a0)}, c, {0, 0}});
        vertices.push_back({{centre.x + radius * std::cos(a1), centre.y + radius * std::sin(a1)}, c, {0, 0}});
    }
    SDL_RenderGeometry(native_, nullptr, vertices.data(), static_cast<int>(vertices.size()), nullptr, 0);
}

// Fills the band between two edges paired point by point. Extra points on the longer edge are
// ignored, and fewer than two pairs enclose nothing.
void Renderer::FillStrip(const Strip& strip, std::span<const Color> colors) {
    std::size_t pairs = std::min(strip.left.size(), strip.right.size());
    if (pairs < 2 || colors.empty()) return;
    std::vector<SDL_Vertex> vertices;
    vertices.reserve(pairs * 2);
    for (std::size_t i = 0; i < pairs; ++i) {
        // One colour per pair shades along the strip; with any other number of colours the first
        // is used throughout.
        SDL_Color c = ToSdl(colors[colors.size() == pairs ? i : 0]);
        vertices.push_back({{strip.left[i].x, strip.left[i].y}, c, {0, 0}});
        vertices.push_back({{strip.right[i].x, strip.right[i].y}, c, {0, 0}});
    }
    // Two triangles between each pair and the next.
    std::vector<int> indices;
    indices.reserve((pairs - 1) * 6);
    for (int i = 0; i + 1 < static_cast<int>(pairs); ++i) {
        int l = 2 * i;
        // Even vertices are left points and odd ones right. For i = 0 the triangles are 0, 1, 2
        // and 1, 3, 2, which share the edge from 1 to 2.
        indices.insert(indices.end(), {l, l + 1, l + 2, l + 1, l + 3, l + 2});
    }
    SDL_RenderGeometry(native_, nullptr, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

std::unique_ptr<Texture> Renderer::CreateTexture(SDL_Surface& picture) {
    Uint32 format = TextureFormat();
    // Stays empty when the picture's format will do, and also when the conversion fails; the
    // original picture is used in both cases.
    SurfacePtr converted;
    if (format != SDL_PIXELFORMAT_UNKNOWN && picture.format->format != format)
        converted.reset(SDL_ConvertSurfaceFormat(&picture, format, 0));
    SDL_Texture* native = SDL_CreateTextureFromSurface(native_, converted ? converted.get() : &picture);
    if (native == nullptr) {
        log::Error("cannot make a {}x{} texture: {}", picture.w, picture.h, SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureScaleMode(native, SDL_ScaleModeLinear);
    // Opacity is judged on the original: a picture without alpha is known to be opaque at once,
    // where the converted copy would need a scan of its pixels.
    return std::make_unique<Texture>(native, life_, IsOpaque(picture));
}

std::unique_ptr<Texture> Renderer::CreateTargetTexture(int width, int height) {
    // Target access lets the renderer draw into the texture. RGBA32 means bytes in the order R, G,
    // B, A on any machine, matching the pixels RenderTexture::Upload takes.
    SDL_Texture* native =
        SDL_CreateTexture(native_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
    if (native == nullptr) {
        log::Error("cannot make a {}x{} render texture: {}", width, height, SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureScaleMode(native, SDL_ScaleModeLinear);
    return std::make_unique<Texture>(native, life_);
}

}  // namespace kl
