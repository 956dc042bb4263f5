// A designed effect from a content file: its parts wait for their delays, run for their
// durations, scale with the intensity, run backwards when reversed, and leave every target
// at rest when they end, when the play is stopped, and when the player goes.
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/content/Loader.h"
#include "engine/effects/EffectPlayer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Runtime.h"
#include "tests/sdk/backend/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace kl {
namespace {

// Times are eighths of a second and frames 1/32 s, so every boundary falls on a frame.
constexpr float kFrame = 1.0f / 32;
constexpr const char* kEffect = R"({ "nodes": [
  { "id": "logo", "name": "Logo", "position": [1, 2, 0], "scale": [1, 1, 1],
    "components": [ { "type": "SpriteRenderer", "id": "logoSprite", "fields": { "color": [1, 1, 1, 1] } } ] },
  { "id": "cam", "name": "Camera", "position": [0, 9.5, -10], "components": [ { "type": "Camera" } ] },
  { "id": "sfx", "name": "Sound", "components": [ { "type": "AudioSource" } ] },
  { "id": "effect", "name": "Effect", "components": [
    { "type": "EffectPlayer", "id": "player" },
    { "type": "ScalePunch", "fields": { "target": "#logo", "delay": 0, "duration": 0.5, "punch": [0.3, 0.3, 0], "cycles": 2 } },
    { "type": "RotationWobble", "fields": { "target": "#logo", "delay": 0.125, "duration": 0.25, "degrees": 12 } },
    { "type": "PositionShake", "fields": { "target": "#logo", "delay": 0.25, "duration": 0.375, "strength": [0.2, 0.1, 0] } },
    { "type": "EffectSound", "fields": { "source": "#sfx", "clip": "sounds/title.ogg", "delay": 0.375, "duration": 0.125 } },
    { "type": "ColorFlash", "fields": { "target": "#logoSprite", "delay": 0.5, "duration": 0.5, "color": [1, 0.2, 0.2, 1] } },
    { "type": "CameraShake", "fields": { "camera": "#cam", "delay": 0.625, "duration": 0.375, "strength": [0.1, 0.1, 0] } }
  ] } ] })";

// What the effect moves, at one moment.
struct Pose {
    Vec3 position, scale, camera;
    float angle;
    Color color;
};

class EffectPlayerTest : public testing::Test {
protected:
    EffectPlayerTest() {
        content::Loader loader(runtime.Components(), &runtime.GetAssets());
        auto effect = loader.Parse(kEffect, "effect.json");
        if (!effect) throw std::runtime_error("the test effect does not load");
        runtime.GetScene().Instantiate(*effect, nullptr);
        for (int i = 0; i < runtime.GetScene().RootCount(); ++i) {
            Node& root = runtime.GetScene().Root(i);
            if (root.Name() == "Logo") logo = &root;
            if (root.Name() == "Camera") camera = &root;
        }
        player = runtime.GetScene().FindFirst<EffectPlayer>();
        sprite = logo->Get<SpriteRenderer>();
        runtime.StepFrame(kFrame);
        rest = Now();
    }

    Pose Now() const {
        return {logo->LocalPosition(), logo->LocalScale(), camera->LocalPosition(), logo->LocalEulerAngles().z,
                sprite->GetColor()};
    }
    void Step(int frames) { runtime.StepFrames(frames, kFrame); }
    bool SoundPlays() {
        auto playing = runtime.GetScene().GetServices().audio.Playing();
        return std::any_of(playing.begin(), playing.end(), [](auto& v) { return v.clip->Name() == "title"; });
    }

    static void ExpectSame(const Pose& a, const Pose& b, const std::string& when) {
        SCOPED_TRACE(when);
        for (auto [x, y] : {std::pair{a.position, b.position}, {a.scale, b.scale}, {a.camera, b.camera}}) {
            EXPECT_NEAR(x.x, y.x, 1e-4f);
            EXPECT_NEAR(x.y, y.y, 1e-4f);
            EXPECT_NEAR(x.z, y.z, 1e-4f);
        }
        float turn = std::fmod(std::fabs(a.angle - b.angle), 360.0f);
        EXPECT_LT(std::min(turn, 360 - turn), 1e-2f);
        EXPECT_NEAR(a.color.r, b.color.r, 1e-4f);
        EXPECT_NEAR(a.color.g, b.color.g, 1e-4f);
        EXPECT_NEAR(a.color.b, b.color.b, 1e-4f);
        EXPECT_NEAR(a.color.a, b.color.a, 1e-4f);
    }

    Runtime runtime{RuntimeOptions{}, testing_files::FreshFileForThisTest(".store.json")};
    Node* logo = nullptr;
    Node* camera = nullptr;
    EffectPlayer* player = nullptr;
    SpriteRenderer* sprite = nullptr;
    Pose rest;
};

TEST_F(EffectPlayerTest, LastsUntilItsLatestPartEnds) {
    EXPECT_FLOAT_EQ(player->Length(), 1.0f);
    Task<> play = player->Play();
    Step(31);
    EXPECT_FALSE(play.IsDone());
    EXPECT_TRUE(player->IsPlaying());
    Step(1);
    EXPECT_TRUE(play.IsDone());
    EXPECT_FALSE(player->IsPlaying());
    ExpectSame(Now(), rest, "after the last part");
}

TEST_F(EffectPlayerTest, EachPartWaitsForItsDelayAndStopsAtItsEnd) {
    player->Play().Forget();
    Step(3);  // 0.09 s: only the punch runs
    EXPECT_NE(Now().scale.x, rest.scale.x);
    EXPECT_EQ(Now().position, rest.position);
    EXPECT_NEAR(Now().angle, rest.angle, 1e-4f);
    EXPECT_FALSE(SoundPlays());
    Step(6);  // 0.28 s: the wobble and the shake too
    EXPECT_NE(Now().position, rest.position);
    EXPECT_GT(std::fabs(Now().angle - rest.angle), 1e-3f);
    Step(4);  // 0.41 s: the wobble has ended, the sound has begun
    EXPECT_NEAR(Now().angle, rest.angle, 1e-4f);
    EXPECT_TRUE(SoundPlays());
    EXPECT_EQ(Now().color, rest.color);
    Step(6);  // 0.59 s: the punch has ended, the flash runs, the camera waits
    EXPECT_EQ(Now().scale, rest.scale);
    EXPECT_NE(Now().color, rest.color);
    EXPECT_EQ(Now().camera, rest.camera);
    Step(4);  // 0.72 s: the shake has ended, the camera shakes
    EXPECT_EQ(Now().position, rest.position);
    EXPECT_NE(Now().camera, rest.camera);
}

TEST_F(EffectPlayerTest, ReversedShowsTheTimelineBackwards) {
    // Each moment of the reversed play is the forward play's moment as far from the end.
    std::vector<Pose> forward;
    player->Play().Forget();
    for (int frame = 0; frame < 32; ++frame) {
        forward.push_back(Now());
        Step(1);
    }
    forward.push_back(Now());
    player->Play({}, 1, true).Forget();
    for (int frame = 0; frame <= 32; frame += 4) {
        ExpectSame(Now(), forward[32 - frame], "reversed frame " + std::to_string(frame));
        Step(4);
    }
}

TEST_F(EffectPlayerTest, ReversedPlaysTheSoundWhenItsPartIsReached) {
    player->Play({}, 1, true).Forget();
    Step(15);  // effect time 0.53: the sound's part (0.375 to 0.5) lies ahead
    EXPECT_FALSE(SoundPlays());
    Step(1);
    EXPECT_TRUE(SoundPlays());
}

TEST_F(EffectPlayerTest, IntensityScalesEveryStrength) {
    auto scaleAt = [this](float intensity) {
        player->Play({}, intensity, false).Forget();
        Step(4);
        float offset = Now().scale.x - rest.scale.x;
        player->Stop();
        return offset;
    };
    float once = scaleAt(1);
    EXPECT_NE(once, 0);
    EXPECT_NEAR(scaleAt(2), 2 * once, 1e-4f);
    EXPECT_NEAR(scaleAt(0), 0, 1e-6f);
}

TEST_F(EffectPlayerTest, StopEndsThePlayAtOnceWithEveryTargetAtRest) {
    Task<> play = player->Play();
    Step(21);  // 0.66 s: the flash, the shake, the camera and the sound are all under way
    ASSERT_TRUE(SoundPlays());
    player->Stop();
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_FALSE(SoundPlays());
    ExpectSame(Now(), rest, "stopped");
    Step(1);
    EXPECT_TRUE(play.IsDone());
    Step(8);
    ExpectSame(Now(), rest, "frames after the stop");
}

TEST_F(EffectPlayerTest, PlayingAgainStartsFromRestNotFromWhereItWas) {
    Task<> first = player->Play();
    Step(10);
    Task<> second = player->Play();
    Step(1);
    EXPECT_TRUE(first.IsDone());
    Step(31);
    EXPECT_TRUE(second.IsDone());
    ExpectSame(Now(), rest, "after the second play");
}

TEST_F(EffectPlayerTest, APlayerDestroyedMidwayLeavesItsTargetsAtRest) {
    Task<> play = player->Play();
    Step(12);
    runtime.GetScene().Destroy(player->GetNode());
    Step(2);  // gone at the end of the first frame; the task sees it in the next
    EXPECT_TRUE(play.IsDone());
    ExpectSame(Now(), rest, "after the player went");
}

// Awaits the effect inside a routine, as a screen's transition does.
struct Waiter : Component {
    bool done = false;
    Routine Wait(EffectPlayer& effect) {
        co_await effect.Play();
        done = true;
    }
};

TEST_F(EffectPlayerTest, ARoutineAwaitingThePlayGoesOnOnceItHasEnded) {
    auto& waiter = runtime.GetScene().CreateNode("waiter").Add<Waiter>();
    waiter.StartRoutine(waiter.Wait(*player));
    Step(31);
    EXPECT_FALSE(waiter.done);
    Step(2);
    EXPECT_TRUE(waiter.done);
}

}  // namespace
}  // namespace kl
