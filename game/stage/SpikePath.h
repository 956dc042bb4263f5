#pragma once
// The track of a travelling spike: a dashed line between the two ends of its path with a
// stud at each end, drawn under the spike, so a player sees that it will move (and where)
// before it does. It fades with the spike's own sprite. Drawing only.
#include "engine/render/Drawable.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace kl {

class Node;
class SpriteRenderer;

class SpikePath : public Component, public Drawable {
public:
    static constexpr float kDash = 0.16f;  // world units
    static constexpr float kGap = 0.12f;
    static constexpr float kWidth = 0.05f;
    static constexpr float kStud = 0.08f;

    // The two ends, and the sprite whose alpha the track follows (none: always shown).
    void Follow(Node& start, Node& end, SpriteRenderer* spike);

    Layer DrawLayer() const override { return Layer::World; }
    int SortOrder() const override { return 0; }
    void Draw(Renderer& renderer, const View& view) override;

private:
    Weak<Node> start_;
    Weak<Node> end_;
    Weak<SpriteRenderer> spike_;
};

}  // namespace kl
