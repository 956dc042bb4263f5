#include "engine/effects/EffectPlayer.h"

#include "engine/effects/EffectPart.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"

#include <algorithm>

namespace kl {

std::vector<EffectPart*> EffectPlayer::PartsOnNode() const {
    std::vector<EffectPart*> parts;
    for (auto& component : GetNode().Components()) {
        auto* part = dynamic_cast<EffectPart*>(component.get());
        if (part != nullptr && part->Enabled() && !part->IsMarkedForDestroy()) parts.push_back(part);
    }
    return parts;
}

float EffectPlayer::Length() const {
    float length = 0;
    for (EffectPart* part : PartsOnNode()) length = std::max(length, part->End());
    return length;
}

Task<> EffectPlayer::Play(Vec3 position, float intensity, bool reversed) {
    Stop();
    position_ = position;
    intensity_ = intensity;
    reversed_ = reversed;
    elapsed_ = 0;
    length_ = Length();
    entries_.clear();
    // Every rest state is read before any part writes, so parts that share a target all
    // put back what was there before the effect.
    for (EffectPart* part : PartsOnNode()) {
        part->Capture();
        entries_.push_back({part, PartState::Waiting});
    }
    auto run = std::make_shared<Run>();
    run_ = run;
    Advance();
    auto ended = [run] { return run->ended; };
    co_await WaitUntil(ended);
}

void EffectPlayer::Stop() {
    if (!run_) return;
    // Backwards, so two parts on one property end with what the first one read.
    for (auto entry = entries_.rbegin(); entry != entries_.rend(); ++entry)
        if (EffectPart* part = entry->part.Get()) part->Halt();
    Finish();
}

void EffectPlayer::OnFrame() {
    if (!run_) return;
    elapsed_ += GetScene().GetServices().clock.DeltaTime();
    Advance();
}

void EffectPlayer::Advance() {
    float clamped = std::min(elapsed_, length_);
    float effectTime = reversed_ ? length_ - clamped : clamped;
    for (Entry& entry : entries_) Step(entry, effectTime);
    if (elapsed_ >= length_) Finish();
}

void EffectPlayer::Step(Entry& entry, float effectTime) {
    EffectPart* part = entry.part.Get();
    if (part == nullptr || entry.state == PartState::Done) return;
    // Forwards a part is reached at its delay and passed at its end; backwards the other
    // way round. A part shorter than a frame is still begun and applied once.
    bool reached = reversed_ ? effectTime <= part->End() : effectTime >= part->Delay();
    bool passed = reversed_ ? effectTime <= part->Delay() : effectTime >= part->End();
    if (!reached) return;
    if (entry.state == PartState::Waiting) {
        part->Begin(intensity_);
        entry.state = PartState::Running;
    }
    if (passed) {
        part->Rest();
        entry.state = PartState::Done;
        return;
    }
    float progress = part->Duration() > 0 ? (effectTime - part->Delay()) / part->Duration() : 1;
    part->Apply(std::clamp(progress, 0.0f, 1.0f), intensity_);
}

void EffectPlayer::Finish() {
    if (run_) run_->ended = true;
    run_.reset();
    entries_.clear();
}

}  // namespace kl
