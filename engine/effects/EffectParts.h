#pragma once
// The kinds of effect part: each moves one property of its target away from rest and
// back within its run (EffectPart.h). Strengths are multiplied by the play's intensity.
//
//   ScalePunch      the node's local scale: rest + punch, springing back `cycles` times
//   PositionShake   the node's local position: shaken by up to `strength`, dying away
//   RotationWobble  the node's z angle: swung by up to `degrees`, `cycles` times
//   ColorFlash      a sprite's, image's or group's colour (or only its alpha, `alphaOnly`)
//                   goes to `color`, peaking at `peak` of the run, and back
//   EffectSound     `clip` on `source` at `volume`; Stop silences it
//   CameraShake     a camera's node shaken as PositionShake shakes a node
#include "engine/effects/EffectPart.h"
#include "engine/scene/Math.h"
#include "engine/scene/Object.h"

#include <memory>

namespace kl {

class AudioClip;
class AudioSource;
class Camera;
class Tinted;

class ScalePunch : public EffectPart {
public:
    static void Describe(content::Fields<ScalePunch>& f);
    void Capture() override;
    void Apply(float progress, float intensity) override;
    void Rest() override;

private:
    Node* target = nullptr;
    Vec3 punch{0.2f, 0.2f, 0};
    float cycles = 3;
    Weak<Node> held_;
    Vec3 rest_;
};

// What the position and camera shakes share: the wave and the node it moves.
class ShakePart : public EffectPart {
public:
    static void Describe(content::Fields<ShakePart>& f);
    void Capture() override;
    void Apply(float progress, float intensity) override;
    void Rest() override;

protected:
    virtual Node* Shaken() const = 0;

private:
    Vec3 strength{0.1f, 0.1f, 0};
    float frequency = 12;  // swings a second
    Weak<Node> held_;
    Vec3 rest_;
};

class PositionShake : public ShakePart {
public:
    static void Describe(content::Fields<PositionShake>& f);

protected:
    Node* Shaken() const override { return target; }

private:
    Node* target = nullptr;
};

class CameraShake : public ShakePart {
public:
    static void Describe(content::Fields<CameraShake>& f);

protected:
    Node* Shaken() const override;

private:
    Camera* camera = nullptr;
};

class RotationWobble : public EffectPart {
public:
    static void Describe(content::Fields<RotationWobble>& f);
    void Capture() override;
    void Apply(float progress, float intensity) override;
    void Rest() override;

private:
    Node* target = nullptr;
    float degrees = 10;
    float cycles = 3;
    Weak<Node> held_;
    Quat rest_;
};

class ColorFlash : public EffectPart {
public:
    static void Describe(content::Fields<ColorFlash>& f);
    void Capture() override;
    void Apply(float progress, float intensity) override;
    void Rest() override;

private:
    Tinted* Held() const;

    Tinted* target = nullptr;  // a sprite, an image or a screen group
    Color color{1, 1, 1, 1};
    bool alphaOnly = false;
    float peak = 0.25f;  // the share of the run spent rising
    Weak<Component> held_;
    Color rest_;
};

class EffectSound : public EffectPart {
public:
    static void Describe(content::Fields<EffectSound>& f);
    void Capture() override;
    void Begin(float intensity) override;
    void Apply(float, float) override {}
    void Rest() override {}
    void Halt() override;

private:
    // A source of the effect's own: the clip plays as its clip, so Halt can stop it.
    AudioSource* source = nullptr;
    std::shared_ptr<AudioClip> clip;
    float volume = 1;
    Weak<AudioSource> held_;
};

// The wave the shakes share: an offset of up to `strength` at `frequency` swings a second,
// `seconds` into a run at `progress`, dying away to nothing at its end.
Vec3 ShakeOffset(Vec3 strength, float frequency, float seconds, float progress);

}  // namespace kl
