#include "game/stage/RopeRenderer.h"

#include "engine/content/Fields.h"
#include "engine/physics/Body.h"
#include "engine/physics/HingeJoint.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Strip.h"
#include "engine/scene/Node.h"
#include "game/stage/Rope.h"

#include <array>

namespace kl {

namespace {

Vec2 Flat(Vec3 v) { return {v.x, v.y}; }

// Where a link's own hinge holds it, in world units.
Vec2 HingePoint(const Node& link) {
    const HingeJoint* hinge = link.Get<HingeJoint>();
    Vec2 anchor = hinge != nullptr ? hinge->Anchor() : Vec2{};
    return Flat(link.TransformPoint({anchor.x, anchor.y, 0}));
}

// The twist of the strands: a lighter and a darker shade, alternating down the band.
Color Shade(Color c, float by) { return {c.r * by, c.g * by, c.b * by, c.a}; }

}  // namespace

void RopeRenderer::Describe(content::Fields<RopeRenderer>& f) {
    f.Field("width", &RopeRenderer::width);
    f.Field("sortOrder", &RopeRenderer::sortOrder);
    f.Field("color", &RopeRenderer::color);
    f.Field("outline", &RopeRenderer::outline);
}

void RopeRenderer::OnFirstFrame() {
    for (Node* link : Links())
        if (auto* sprite = link->Get<SpriteRenderer>()) sprite->SetEnabled(false);
}

std::vector<Node*> RopeRenderer::Chain(const Rope& rope) const {
    std::vector<Node*> chain;
    Node* control = rope.ControlledTransform();
    if (control == nullptr) return chain;
    std::vector<HingeJoint*> hinges = GetNode().FindAllInChildren<HingeJoint>();
    const Body* above = control->Get<Body>();
    // Each step takes the hinge that hangs from the body above; a body that has left the
    // simulation (the man letting go) ends the chain.
    while (above != nullptr && chain.size() < hinges.size()) {
        Node* next = nullptr;
        for (HingeJoint* hinge : hinges) {
            const Body* own = hinge->Get<Body>();
            if (hinge->ConnectedBody() == above && own != nullptr && own->Enabled()) {
                next = &hinge->GetNode();
                break;
            }
        }
        if (next == nullptr) break;
        chain.push_back(next);
        above = next->Get<Body>();
    }
    return chain;
}

std::vector<Node*> RopeRenderer::Links() const {
    const Rope* rope = Get<Rope>();
    if (rope == nullptr) return {};
    std::vector<Node*> chain = Chain(*rope);
    if (!chain.empty() && chain.back() == rope->ManTransform()) chain.pop_back();
    return chain;
}

std::vector<Vec2> RopeRenderer::JointPoints() const {
    const Rope* rope = Get<Rope>();
    if (rope == nullptr || rope->ControlledTransform() == nullptr) return {};
    std::vector<Vec2> points{Flat(rope->ControlledTransform()->Position())};
    std::vector<Node*> chain = Chain(*rope);
    for (std::size_t i = 1; i < chain.size(); ++i) points.push_back(HingePoint(*chain[i]));
    if (!chain.empty() && chain.back() != rope->ManTransform()) {
        // No man below: the last link ends as far below its centre as its hinge is above.
        const Node& last = *chain.back();
        points.push_back(Flat(last.Position()) * 2 - HingePoint(last));
    }
    return points;
}

void RopeRenderer::Draw(Renderer& renderer, const View& view) {
    if (color.a <= 0) return;
    std::vector<Vec2> points = JointPoints();
    if (points.size() < 2) return;
    std::vector<Vec2> curve = SmoothCurve(points, kSamplesPerLink);
    for (Vec2& p : curve) p = view.ToScreen({p.x, p.y, 0});
    float pixels = width * view.PixelsPerUnit();
    // A faint pixel-wide rim first: the renderer draws hard edges, and the rim softens the
    // steps they make along a slanting rope.
    renderer.FillStrip(StripAlong(curve, pixels + 1.5f), std::array{Color{outline.r, outline.g, outline.b, outline.a * 0.35f}});
    renderer.FillStrip(StripAlong(curve, pixels), std::array{outline});
    std::vector<Color> strands;
    strands.reserve(curve.size());
    for (std::size_t i = 0; i < curve.size(); ++i) strands.push_back(i % 2 == 0 ? color : Shade(color, 0.7f));
    renderer.FillStrip(StripAlong(curve, pixels * 0.7f), strands);
}

}  // namespace kl
