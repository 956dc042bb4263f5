/*
 * Draws the track afresh on each call from where the two end nodes stand at that moment, scaled by
 * the alpha of the spike's sprite. Follow has to be called first; until then, or once an end node
 * is gone, Draw does nothing.
 */
#include "game/stage/SpikePath.h"

#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Strip.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <array>

namespace kl {

namespace {

// A dark, see-through plum: plain against the sky, quieter than the spikes themselves.
constexpr Color kTrack{0.36f, 0.2f, 0.36f, 0.55f};
constexpr Color kStudFill{0.98f, 0.78f, 0.45f, 0.9f};

Color Faded(Color c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }

}  // namespace

void SpikePath::Follow(Node& start, Node& end, SpriteRenderer* spike) {
    start_ = start;
    end_ = end;
    spike_ = spike;
}

void SpikePath::Draw(Renderer& renderer, const View& view) {
    Node* start = start_.Get();
    Node* end = end_.Get();
    if (start == nullptr || end == nullptr) return;
    float alpha = 1;
    // Tells a sprite that was never given, which leaves the track at full strength, from one
    // destroyed since, which takes the track with it.
    if (spike_.WasSet()) {
        SpriteRenderer* spike = spike_.Get();
        if (spike == nullptr) return;
        alpha = spike->GetColor().a;
    }
    if (alpha <= 0) return;
    Vec3 from = start->Position();
    Vec3 to = end->Position();
    Vec3 along = to - from;
    float length = Vec2{along.x, along.y}.Length();
    if (length <= 0) return;
    float pixels = view.PixelsPerUnit();
    std::array track{Faded(kTrack, alpha)};
    // The last dash is cut at the end point: a length of 0.3 gives dashes from 0 to 0.16 and from
    // 0.28 to 0.3.
    for (float at = 0; at < length; at += kDash + kGap) {
        float stop = std::min(at + kDash, length);
        std::array dash{view.ToScreen(from + along * (at / length)), view.ToScreen(from + along * (stop / length))};
        renderer.FillStrip(StripAlong(dash, kWidth * pixels), track);
    }
    for (Vec3 stud : {from, to}) {
        renderer.FillCircle(view.ToScreen(stud), kStud * pixels, Faded(kTrack, alpha));
        renderer.FillCircle(view.ToScreen(stud), kStud * 0.6f * pixels, Faded(kStudFill, alpha));
    }
}

}  // namespace kl
