#pragma once
// Draws a sprite centred on its node: sprite pixels / 100 world units, times the node's
// world scale (or a set size in world units), turned by the node's z angle, tinted and
// flipped. A negative scale on an axis flips that axis.
#include "engine/render/Drawable.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Tinted.h"

#include <memory>

namespace kl {

class SpriteRenderer : public Component, public Tinted, public Drawable {
public:
    static constexpr float kPixelsPerUnit = 100;

    static void Describe(content::Fields<SpriteRenderer>& f);

    const std::shared_ptr<Sprite>& GetSprite() const { return sprite; }
    void SetSprite(std::shared_ptr<Sprite> s) { sprite = std::move(s); }
    Color GetColor() const override { return color; }
    void SetColor(Color c) override { color = c; }
    int SortOrder() const override { return sortOrder; }
    void SetSortOrder(int order) { sortOrder = order; }
    bool FlipX() const { return flipX; }
    bool FlipY() const { return flipY; }
    void SetFlip(bool x, bool y) {
        flipX = x;
        flipY = y;
    }
    // A size in world units that replaces the sprite's own; (0, 0) keeps the sprite's.
    Vec2 SizeOverride() const { return size; }
    void SetSizeOverride(Vec2 s) { size = s; }
    Layer DrawLayer() const override { return layer; }
    void SetLayer(Layer l) { layer = l; }

    // The drawn size in world units, the node's scale included (never negative).
    Vec2 WorldSize() const;
    void Draw(Renderer& renderer, const View& view) override;

private:
    std::shared_ptr<Sprite> sprite;
    Color color;
    int sortOrder = 0;
    bool flipX = false;
    bool flipY = false;
    Vec2 size;
    Layer layer = Layer::World;
};

}  // namespace kl
