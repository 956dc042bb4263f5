#pragma once
// Draws the rope as one rope: a smooth band through the joints of its chain, from the
// control point down to the man's hands, instead of a row of stiff link pictures that show
// every fold of a slack chain as a sharp zig-zag. It sits beside the `Rope` (which adds one
// when the stage has none) and hides the links' own sprites on its first frame. Drawing
// only: it reads the chain's poses and changes nothing in them.
#include "engine/render/Drawable.h"
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"

#include <vector>

namespace kl {

namespace content {
template <class T>
class Fields;
}

class Node;
class Rope;

class RopeRenderer : public Component, public Drawable {
public:
    static constexpr int kSamplesPerLink = 6;

    static void Describe(content::Fields<RopeRenderer>& f);

    // The points the band goes through, in world units: the control point, then each joint
    // down the chain, then the man's hands. Once the man has let go, the chain ends at the
    // far end of its last link.
    std::vector<Vec2> JointPoints() const;
    // The nodes of the chain's links, from the top, the man not among them.
    std::vector<Node*> Links() const;

    Layer DrawLayer() const override { return Layer::World; }
    int SortOrder() const override { return sortOrder; }
    void Draw(Renderer& renderer, const View& view) override;

protected:
    void OnFirstFrame() override;

private:
    // The chain from the control point down, each hinged to the one before.
    std::vector<Node*> Chain(const Rope& rope) const;

    float width = 0.08f;  // world units, as wide as the links were drawn
    int sortOrder = 3;
    Color color{0.85f, 0.635f, 0.37f, 1};
    Color outline{0.176f, 0.165f, 0.196f, 1};
};

}  // namespace kl
