/*
 * Advances a clip's time each frame and writes the sampled values onto nodes. Play chooses a clip
 * and poses it at time 0 at once; OnFrame then moves time_ on, wraps or clamps it at the clip's
 * length, poses again and raises the event when the clip ends. A null playing_ means no clip is
 * running, and Pose must not be called then.
 */
#include "engine/anim/AnimationPlayer.h"

#include "engine/assets/Assets.h"
#include "engine/log/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Tinted.h"
#include "engine/time/Clock.h"
#include "engine/ui/Image.h"

#include <sstream>

namespace kl {

namespace {

// The node `path` names from `from`, by child names separated by '/'; null when one is missing.
Node* NodeAt(Node& from, const std::string& path) {
    Node* node = &from;
    std::stringstream parts(path);
    std::string name;
    // Empty parts are skipped, so "" stays at `from` and "Panel//Hand" is the same as
    // "Panel/Hand".
    while (node != nullptr && std::getline(parts, name, '/'))
        if (!name.empty()) node = node->FindChild(name);
    return node;
}

Vec3 XYZ(Color c) { return {c.r, c.g, c.b}; }

}  // namespace

bool AnimationPlayer::Play(const std::string& clipName) {
    const AnimationClip* clip = ClipNamed(clipName);
    // An unknown name returns before any state changes, so a clip already playing carries on.
    if (clip == nullptr) {
        log::Warn("{}: no animation clip \"{}\" to play", GetNode().Label(), clipName);
        return false;
    }
    playing_ = clip;
    time_ = 0;
    Pose();
    return true;
}

void AnimationPlayer::PlayDefault() {
    if (!defaultClip.empty()) Play(defaultClip);
}

void AnimationPlayer::Stop() { playing_ = nullptr; }

const AnimationClip* AnimationPlayer::ClipNamed(const std::string& name) const {
    // Null entries are passed over, and of two clips with the same name the first in the list
    // wins.
    for (auto& clip : clips)
        if (clip != nullptr && clip->name == name) return clip.get();
    return nullptr;
}

bool AnimationPlayer::JustBecameActive() {
    std::int64_t frame = GetScene().GetServices().clock.FrameCount();
    // Last seen 9 and now 10 is no gap; last seen 6 and now 10 is. The starting value of -2 makes
    // even frame 0 count as fresh. The call also records the frame, so a second call in the same
    // frame answers false.
    bool fresh = lastFrameSeen_ != frame - 1 && lastFrameSeen_ != frame;
    lastFrameSeen_ = frame;
    return fresh;
}

void AnimationPlayer::OnFrame() {
    // The per-frame step runs only while the node is active, so a gap in the frames it saw
    // means the node has just become active again.
    if (JustBecameActive()) {
        // A default clip replaces whatever was still playing. Returning here leaves its time at 0
        // for this frame, so the opening pose is shown before time moves.
        PlayDefault();
        return;
    }
    if (playing_ == nullptr) return;
    time_ += GetScene().GetServices().clock.DeltaTime();
    float length = playing_->Length();
    bool ended = time_ >= length;
    // Subtracting whole lengths keeps the overshoot: length 1 and time 1.05 continue at 0.05. A
    // looping clip of length 0 would never leave the loop, so it ends like one that plays once.
    if (ended && playing_->loop && length > 0) {
        while (time_ >= length) time_ -= length;
        ended = false;
    }
    // Clamping makes the held pose and ClipTime land exactly on the end.
    if (ended) time_ = length;
    Pose();
    if (ended) {
        // The name is copied and playing_ cleared before the event goes out, so a handler can call
        // Play and the clip it starts is not wiped afterwards.
        std::string name = playing_->name;
        playing_ = nullptr;
        OnClipEnded.Raise(name);
    }
}

void AnimationPlayer::Pose() {
    for (auto& track : playing_->tracks) PoseTrack(track);
}

void AnimationPlayer::PoseTrack(const AnimationTrack& track) {
    Node* node = NodeAt(GetNode(), track.path);
    // A missing node skips this track only. The path is looked up on every pose, so a node added
    // later is picked up.
    if (node == nullptr) return;
    switch (track.property) {
        case AnimatedProperty::Position: return node->SetLocalPosition(XYZ(SampleTrack(track, time_)));
        case AnimatedProperty::Scale: return node->SetLocalScale(XYZ(SampleTrack(track, time_)));
        case AnimatedProperty::Rotation: return node->SetLocalEulerAngles(XYZ(SampleTrack(track, time_)));
        case AnimatedProperty::Color:
            if (auto* tinted = node->Get<Tinted>()) tinted->SetColor(SampleTrack(track, time_));
            return;
        case AnimatedProperty::Alpha:
            if (auto* tinted = node->Get<Tinted>()) {
                // The node's present r, g and b are kept. Tracks run in list order, so a color
                // track after this one on the same node sets the alpha again.
                Color c = tinted->GetColor();
                c.a = SampleTrack(track, time_).a;
                tinted->SetColor(c);
            }
            return;
        case AnimatedProperty::Sprite: {
            // Asked for on every pose; the cache in Assets answers without reading the file again
            // while something holds the sprite.
            auto sprite = GetScene().GetServices().assets.Load<Sprite>(KeyInForce(track, time_).sprite);
            if (auto* image = node->Get<Image>()) image->SetSprite(sprite);
            else if (auto* renderer = node->Get<SpriteRenderer>()) renderer->SetSprite(sprite);
            return;
        }
    }
}

}  // namespace kl
