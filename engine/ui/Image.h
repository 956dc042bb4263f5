#pragma once
// A picture of the user interface, drawn by the camera that sees the UI layer. The UI is
// laid out on the 540 x 960 reference canvas, one UI unit a reference pixel; the image is
// centred on its node, `size` UI units (the sprite's own pixel size when (0, 0)) times the
// node's scale. Its drawn alpha is its colour's alpha times that of every screen group
// above it.
#include "engine/render/Drawable.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Tinted.h"

#include <memory>

namespace kl {

class Image : public Component, public Tinted, public Drawable {
public:
    static void Describe(content::Fields<Image>& f);

    const std::shared_ptr<Sprite>& GetSprite() const { return sprite; }
    void SetSprite(std::shared_ptr<Sprite> s) { sprite = std::move(s); }
    Color GetColor() const override { return color; }
    void SetColor(Color c) override { color = c; }
    int SortOrder() const override { return sortOrder; }
    void SetSortOrder(int order) { sortOrder = order; }
    Vec2 Size() const { return size; }
    void SetSize(Vec2 s) { size = s; }
    Layer DrawLayer() const override { return Layer::UI; }

    // The drawn size in UI units, the node's scale included (never negative).
    Vec2 UiSize() const;
    // The alpha it is drawn with: its own times its screen groups'.
    float DrawnAlpha() const;
    void Draw(Renderer& renderer, const View& view) override;

private:
    std::shared_ptr<Sprite> sprite;
    Color color;
    Vec2 size;
    int sortOrder = 0;
};

}  // namespace kl
