/*
 * Animates scale, position, rotation and colour around a rest state, and starts and stops sounds.
 * Capture has to run first: it stores the target in held_ and, for the moving parts, its current
 * state in rest_. Apply then works out each value from rest_ and the progress, not from the
 * target's present state, so skipped or repeated frames add up no error. Rest writes rest_ back.
 * The calls after Capture go through held_ and do nothing when it yields null.
 */
#include "engine/effects/EffectParts.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/Fields.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/Tinted.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kl {

namespace {

constexpr float kTau = 2 * std::numbers::pi_v<float>;

// A swing `cycles` times over the run, dying away to nothing at its end.
float DyingSwing(float progress, float cycles) {
    // One swing is half a sine wave. With `cycles` 2 it reaches 0.75 at progress 0.25 and -0.25 at
    // 0.75; with 1 it goes out to one side only.
    return std::sin(kTau * 0.5f * cycles * progress) * (1 - progress);
}

// Up to 1 at `peak` of the run, 0 at both ends.
float FlashEnvelope(float progress, float peak) {
    // With `peak` 0.25, progress 0.125 and 0.625 both give 0.5. Neither division can meet a zero:
    // at `peak` 0 the first branch is not taken and the run starts at full strength, and at `peak`
    // 1 the last line falls back to 1 - progress.
    peak = std::clamp(peak, 0.0f, 1.0f);
    if (progress < peak) return progress / peak;
    return peak < 1 ? (1 - progress) / (1 - peak) : 1 - progress;
}

Color Mix(Color from, Color to, float amount) {
    auto mix = [amount](float a, float b) { return a + (b - a) * amount; };
    return {mix(from.r, to.r), mix(from.g, to.g), mix(from.b, to.b), mix(from.a, to.a)};
}

}  // namespace

Vec3 ShakeOffset(Vec3 strength, float frequency, float seconds, float progress) {
    // Swings of different rates on x, y and z, so the shake wanders rather than sliding
    // along a line; all start at nothing, and it is the same on every play.
    float fade = 1 - progress;
    // Counted in seconds, so `frequency` is swings back and forth per second on x however long the
    // run is. At frequency 10, 0.025 seconds in, the sine is 1; with progress 0.25 the x offset is
    // 0.75 of strength.x.
    float phase = kTau * frequency * seconds;
    return {strength.x * std::sin(phase) * fade, strength.y * std::sin(phase * 1.37f) * fade,
            strength.z * std::sin(phase * 0.83f) * fade};
}

void ScalePunch::Capture() {
    // Stored even when null, so an earlier target is let go and Apply and Rest leave it alone.
    held_ = target;
    if (target != nullptr) rest_ = target->LocalScale();
}

void ScalePunch::Apply(float progress, float intensity) {
    // The punch is added to the scale: from rest 1 with punch 0.2, cycles 1 and intensity 1,
    // halfway gives 1 + 0.2 * 0.5 = 1.1.
    if (Node* node = held_.Get()) node->SetLocalScale(rest_ + punch * (DyingSwing(progress, cycles) * intensity));
}

void ScalePunch::Rest() {
    if (Node* node = held_.Get()) node->SetLocalScale(rest_);
}

void ShakePart::Capture() {
    // Shaken() is asked only here; Apply and Rest keep to the node in held_, the one rest_ was
    // read from.
    Node* node = Shaken();
    held_ = node;
    if (node != nullptr) rest_ = node->LocalPosition();
}

void ShakePart::Apply(float progress, float intensity) {
    // progress * duration is the time since the run began, in seconds. Intensity scales the
    // distance and leaves the rate alone.
    if (Node* node = held_.Get())
        node->SetLocalPosition(rest_ + ShakeOffset(strength * intensity, frequency, progress * duration, progress));
}

void ShakePart::Rest() {
    if (Node* node = held_.Get()) node->SetLocalPosition(rest_);
}

// The shake moves the node the camera sits on, so whatever else hangs on that node's position
// moves too.
Node* CameraShake::Shaken() const { return camera != nullptr ? &camera->GetNode() : nullptr; }

void RotationWobble::Capture() {
    held_ = target;
    if (target != nullptr) rest_ = target->LocalRotation();
}

void RotationWobble::Apply(float progress, float intensity) {
    // With degrees 10, cycles 2 and intensity 1 the angle is 7.5 at progress 0.25 and -2.5 at
    // 0.75.
    if (Node* node = held_.Get())
        node->SetLocalRotation(rest_ * Quat::FromEuler({0, 0, degrees * intensity * DyingSwing(progress, cycles)}));
}

void RotationWobble::Rest() {
    if (Node* node = held_.Get()) node->SetLocalRotation(rest_);
}

// `target` is a bare Tinted pointer, so held_, which refers to the same object as a Component,
// decides whether it may still be used.
Tinted* ColorFlash::Held() const { return held_ ? target : nullptr; }

void ColorFlash::Capture() {
    // A null target, or a Tinted that is no Component, gives null here, and the part then does
    // nothing.
    held_ = dynamic_cast<Component*>(target);
    if (Tinted* tinted = Held()) rest_ = tinted->GetColor();
}

void ColorFlash::Apply(float progress, float intensity) {
    Tinted* tinted = Held();
    if (tinted == nullptr) return;
    // Clamped after scaling, because Mix would run past the flash colour above 1: envelope 0.75 at
    // intensity 2 gives 1.5, cut to 1.
    float amount = std::clamp(FlashEnvelope(progress, peak) * intensity, 0.0f, 1.0f);
    // With alphaOnly the red, green and blue of both ends are equal, so only alpha moves: from 1
    // towards 0.2, half an amount gives 0.6.
    Color flash = alphaOnly ? Color{rest_.r, rest_.g, rest_.b, color.a} : color;
    tinted->SetColor(Mix(rest_, flash, amount));
}

void ColorFlash::Rest() {
    if (Tinted* tinted = Held()) tinted->SetColor(rest_);
}

void EffectSound::Capture() { held_ = source; }

void EffectSound::Begin(float intensity) {
    AudioSource* playing = held_.Get();
    if (playing == nullptr || !clip) return;
    // Clip and volume are set before Play so that the sound starts with them.
    playing->SetClip(clip);
    playing->SetVolume(volume * intensity);
    playing->Play();
}

void EffectSound::Halt() {
    AudioSource* playing = held_.Get();
    // The source may have been given another clip since Begin; comparing clips keeps this part
    // from cutting that one off.
    if (playing != nullptr && playing->Clip() == clip) playing->Stop();
}

// The quoted names here and below are the keys content files use, so renaming one breaks files
// that set it.
void EffectPart::Describe(content::Fields<EffectPart>& f) {
    f.Field("delay", &EffectPart::delay);
    f.Field("duration", &EffectPart::duration);
}

void ScalePunch::Describe(content::Fields<ScalePunch>& f) {
    f.Base<EffectPart>();
    f.Ref("target", &ScalePunch::target);
    f.Field("punch", &ScalePunch::punch);
    f.Field("cycles", &ScalePunch::cycles);
}

void ShakePart::Describe(content::Fields<ShakePart>& f) {
    f.Base<EffectPart>();
    f.Field("strength", &ShakePart::strength);
    f.Field("frequency", &ShakePart::frequency);
}

void PositionShake::Describe(content::Fields<PositionShake>& f) {
    f.Base<ShakePart>();
    f.Ref("target", &PositionShake::target);
}

void CameraShake::Describe(content::Fields<CameraShake>& f) {
    f.Base<ShakePart>();
    f.Ref("camera", &CameraShake::camera);
}

void RotationWobble::Describe(content::Fields<RotationWobble>& f) {
    f.Base<EffectPart>();
    f.Ref("target", &RotationWobble::target);
    f.Field("degrees", &RotationWobble::degrees);
    f.Field("cycles", &RotationWobble::cycles);
}

void ColorFlash::Describe(content::Fields<ColorFlash>& f) {
    f.Base<EffectPart>();
    f.Ref("target", &ColorFlash::target);
    f.Field("color", &ColorFlash::color);
    f.Field("alphaOnly", &ColorFlash::alphaOnly);
    // 0 and 1 are the limits for the value in the file, matching the range FlashEnvelope works in.
    f.Field("peak", &ColorFlash::peak, 0, 1);
}

void EffectSound::Describe(content::Fields<EffectSound>& f) {
    f.Base<EffectPart>();
    f.Ref("source", &EffectSound::source);
    f.Asset("clip", &EffectSound::clip);
    f.Field("volume", &EffectSound::volume, 0, 1);
}

}  // namespace kl
