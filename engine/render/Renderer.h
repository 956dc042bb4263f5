#pragma once
// Draws the scene into the platform's target once a frame, in the render phase:
//   1. the whole target is cleared to the bar colour (what shows outside every viewport);
//   2. each active camera in increasing depth clips to its viewport, fills it with its
//      background when it clears, and draws the drawables on the layers it sees, in
//      increasing sort order (equal orders in hierarchy order);
//   3. over the world camera (the last one drawn that sees the world layer), the debug
//      lines, when the overlay is on;
//   4. the frame is presented.
// A screenshot reads the last frame back at any time until the next one is drawn. The
// software renderer draws straight into the window's own pixels, which stay readable after
// present; other renderers draw into an offscreen frame copied to the window, because
// their window's pixels are undefined once presented.
//
// The drawing calls below take screen pixels, origin at the top left.
#include "engine/render/Camera.h"
#include "engine/render/Platform.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/DebugLine.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;

namespace kl {

class Drawable;
class Scene;
class Sprite;
struct Strip;

class Renderer {
public:
    // On the no-display platform it draws nothing and has no screenshot to save.
    Renderer(Scene& scene, Platform& platform);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // The screen in pixels, as drawn in the last frame.
    ScreenSize Size() const { return size_; }
    Color BarColor() const { return barColor_; }
    void SetBarColor(Color color) { barColor_ = color; }

    // The debug overlay: lines in world units, asked for each frame while it is on.
    void SetDebugLines(std::function<std::vector<DebugLine>()> source) { debugLines_ = std::move(source); }
    bool DebugOverlay() const { return debugOverlay_; }
    void SetDebugOverlay(bool on) { debugOverlay_ = on; }
    void ToggleDebugOverlay() { debugOverlay_ = !debugOverlay_; }

    // Draws and presents one frame (the render phase does this).
    void RenderFrame();
    // Writes the last frame drawn to a PNG file; false (and a logged line) when it cannot.
    bool SaveScreenshot(const std::filesystem::path& file);

    // For drawables.
    Texture* SpriteTexture(const Sprite& sprite, int width, int height) { return sprites_.Get(sprite, width, height); }
    void DrawTexture(const Texture& texture, PixelRect destination, Color tint, float angleDegrees = 0,
                     bool flipX = false, bool flipY = false);
    // A sprite centred on `centre` (screen pixels), `size` rounded to whole pixels so an SVG
    // is rasterised at exactly the size it covers; nothing when smaller than a pixel.
    void DrawSprite(const Sprite& sprite, Vec2 centre, Vec2 size, Color tint, float angleDegrees = 0,
                    bool flipX = false, bool flipY = false);
    void DrawLine(Vec2 from, Vec2 to, Color color);
    void FillCircle(Vec2 centre, float radius, Color color);
    // A ribbon given as two rows of screen points, one either side (see Strip.h). One
    // colour for the whole band, or one per pair of points, blended between them.
    void FillStrip(const Strip& strip, std::span<const Color> colors);

    // Textures on this renderer.
    std::unique_ptr<Texture> CreateTexture(SDL_Surface& picture);
    // A blank texture that can be drawn into or updated with RGBA pixels.
    std::unique_ptr<Texture> CreateTargetTexture(int width, int height);
    SDL_Renderer* Native() const { return native_; }

private:
    bool PrepareFrameTarget();
    bool DrawsStraightToWindow() const;
    // Drawing into a window's pixels, textures take the window's channel order: the
    // software renderer blends same-order pixels on its fast path, and exactly as it
    // blends them into an offscreen frame. Unknown: the picture's own format.
    std::uint32_t TextureFormat() const;
    std::vector<Drawable*> VisibleDrawables() const;
    void DrawCamera(const Camera& camera, const std::vector<Drawable*>& drawables);
    void DrawDebugLines(const Camera& camera);
    void Present();

    // The token textures check before freeing themselves; declared first, so it goes last.
    std::shared_ptr<const char> life_ = std::make_shared<const char>('\0');
    Scene& scene_;
    Platform& platform_;
    SDL_Renderer* native_;
    TextureCache sprites_;
    std::unique_ptr<Texture> frame_;  // null while drawing straight to the window
    bool drawn_ = false;
    ScreenSize size_;
    Color barColor_{0, 0, 0, 1};
    std::function<std::vector<DebugLine>()> debugLines_;
    bool debugOverlay_ = false;
};

}  // namespace kl
