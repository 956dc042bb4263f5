#pragma once
// A picture of the user interface, drawn by the camera that sees the UI layer. The UI is
// laid out on the 540 x 960 reference canvas, one UI unit a reference pixel. The image fills
// its node's RectTransform when it has one; otherwise it is centred on its node, `size` UI
// units (the sprite's own pixel size when (0, 0)) times the node's scale; a negative scale
// mirrors the picture. Its drawn colour is its own times its state tint (a button's disabled
// look), its alpha also times that of every screen group above it. Without a sprite it is a plain block of its colour.
//
// As a pointer target (on by default) it stops presses on its rectangle, so what lies
// under it never hears of them; a button or other widget on its node or above it takes them.
#include "engine/input/PointerTarget.h"
#include "engine/render/Drawable.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Tinted.h"

#include <memory>

namespace kl {

class Image : public Component, public Tinted, public Drawable, public PointerTarget {
public:
    static void Describe(content::Fields<Image>& f);

    const std::shared_ptr<Sprite>& GetSprite() const { return sprite; }
    void SetSprite(std::shared_ptr<Sprite> s) { sprite = std::move(s); }
    Color GetColor() const override { return color; }
    void SetColor(Color c) override { color = c; }
    // Multiplies the colour as drawn, apart from what tweens and content set.
    void SetStateTint(Color tint) { stateTint_ = tint; }
    int SortOrder() const override { return sortOrder; }
    void SetSortOrder(int order) { sortOrder = order; }
    Vec2 Size() const { return size; }
    void SetSize(Vec2 s) { size = s; }
    bool IsPointerTarget() const { return raycastTarget; }
    void SetPointerTarget(bool on) { raycastTarget = on; }
    Layer DrawLayer() const override { return Layer::UI; }

    // The drawn size in UI units, the node's scale included (never negative).
    Vec2 UiSize() const;
    // The drawn rectangle in UI units.
    Rect UiRect() const;
    // The alpha it is drawn with: its own times its screen groups'.
    float DrawnAlpha() const;
    void Draw(Renderer& renderer, const View& view) override;

    bool HitBy(Vec2 screen) const override;
    Layer PointerLayer() const override { return Layer::UI; }
    int PointerOrder() const override { return sortOrder; }

private:
    Vec2 SizeWithoutTransform() const;

    std::shared_ptr<Sprite> sprite;
    Color color;
    Vec2 size;
    int sortOrder = 0;
    bool raycastTarget = true;
    Color stateTint_;
};

}  // namespace kl
