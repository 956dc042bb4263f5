/*
 * Pins down AudioManager's volume law and music fades by running a real Runtime frame by frame and
 * reading the mixer, the sources and the playing voices. The decibel tests need no sources, so
 * they pass null for both and look at the mixer alone. The fixture tests call the manager, step
 * 0.1 s frames and compare the music source's volume with the curve that Faded computes. Volume
 * and voice are checked apart, because a fade can go on after the voice has gone.
 */
#include "game/core/AudioManager.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/runtime/Runtime.h"
#include "engine/tween/Ease.h"
#include "tests/engine/audio/TestSounds.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kl {
namespace {

constexpr float kFrame = 0.1f;  // four frames make the default fade of 0.4 s

std::shared_ptr<AudioMixer> MasterMixer() {
    return std::make_shared<AudioMixer>(std::vector<std::string>{"MasterVolume"});
}

// The law is 20 * log10(volume) with a floor of -60 dB: 0.25 gives -12.0412. Volumes below 0.001,
// zero included, land on the floor and read back as 10^(-60/20) = 0.001, not as what was set.
// Volumes above 1 are not cut, so 2 gives +6.0206.
TEST(DecibelLawTest, TheTableHoldsBothWays) {
    struct Case {
        float volume;
        float decibels;
        float readBack;
    };
    const Case cases[] = {{0, -60, 0.001f},        {0.0005f, -60, 0.001f},  {0.001f, -60, 0.001f},
                          {0.01f, -40, 0.01f},     {0.1f, -20, 0.1f},       {0.25f, -12.0412f, 0.25f},
                          {0.5f, -6.0206f, 0.5f},  {1, 0, 1},               {2, 6.0206f, 2}};
    Runtime runtime;
    auto mixer = MasterMixer();
    auto& manager = runtime.GetScene().CreateNode("audio").Add<AudioManager>(nullptr, nullptr, mixer);
    for (const Case& c : cases) {
        manager.SetVolume(c.volume);
        float level = 99;
        ASSERT_TRUE(mixer->GetFloat("MasterVolume", level));
        EXPECT_NEAR(level, c.decibels, 1e-4f) << c.volume;
        EXPECT_NEAR(manager.GetVolume(), c.readBack, c.readBack * 1e-5f) << c.volume;
    }
}

// With no such parameter to set, the gain stays at 1 and the volume reads as 1 rather than as the
// 0.1 just asked for.
TEST(DecibelLawTest, AMixerWithoutTheMasterVolumeIgnoresSetAndReadsAsFull) {
    Runtime runtime;
    auto mixer = std::make_shared<AudioMixer>(std::vector<std::string>{"Music"});
    auto& manager = runtime.GetScene().CreateNode("audio").Add<AudioManager>(nullptr, nullptr, mixer);
    manager.SetVolume(0.1f);
    EXPECT_FLOAT_EQ(mixer->Gain(), 1);
    EXPECT_FLOAT_EQ(manager.GetVolume(), 1);
}

// Records whether the audio service was there when its own creation step ran.
class EarlyUser : public Component {
public:
    void OnCreate() override { sawAudio = AudioManager::Instance != nullptr; }
    bool sawAudio = false;
};

// The user node is added first, so plain creation order would leave sawAudio false. The batch
// holds the creation steps back until EndBatch, which runs the manager's before the user's.
TEST(AudioManagerCreationTest, ComesBeforeEveryOtherComponentOfTheBatch) {
    Runtime runtime;
    Scene& scene = runtime.GetScene();
    scene.BeginBatch();
    auto& user = scene.CreateNode("first").Add<EarlyUser>();
    auto& manager = scene.CreateNode("audio").Add<AudioManager>(nullptr, nullptr, MasterMixer());
    scene.EndBatch();
    EXPECT_TRUE(user.sawAudio);
    EXPECT_EQ(AudioManager::Instance, &manager);
}

// Members are built in the order declared: the manager takes pointers to both sources and shares
// the mixer, so it has to come after them.
class AudioManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        title = AudioClip::Load(kl::test_data::WriteTone("title", 3));
        result = AudioClip::Load(kl::test_data::WriteTone("result", 3, 330));
        click = AudioClip::Load(kl::test_data::WriteTone("click", 1, 880));
        ASSERT_TRUE(title && result && click);
        bgm.SetLoop(true);
        bgm.SetOutput(mixer);
        se.SetOutput(mixer);
        // The source starts at the music level (0.2), so a test that wants to see a fade in has to
        // set another volume first.
        bgm.SetVolume(AudioManager::kBgmVolume);
    }
    std::vector<Audio::PlayingVoice> Music() {
        std::vector<Audio::PlayingVoice> out;
        for (auto& voice : scene.GetServices().audio.Playing())
            if (voice.source == &bgm) out.push_back(voice);
        return out;
    }
    void Frames(int count) { runtime.StepFrames(count, kFrame); }
    // The music volume a fade from `from` to `to` of 0.4 s shows after `seconds`.
    static float Faded(float from, float to, float seconds) {
        // Halfway, at 0.2 s, a fade from 0 to 0.2 gives 0.2 * ApplyEase(kDefaultEase, 0.5).
        // Seconds past 0.4 are not clamped here, so callers stay within the fade.
        return from + (to - from) * ApplyEase(kDefaultEase, seconds / 0.4f);
    }

    Runtime runtime;
    Scene& scene = runtime.GetScene();
    std::shared_ptr<AudioMixer> mixer = MasterMixer();
    AudioSource& bgm = scene.CreateNode("bgm").Add<AudioSource>();
    AudioSource& se = scene.CreateNode("se").Add<AudioSource>();
    AudioManager& manager = scene.CreateNode("audio").Add<AudioManager>(&bgm, &se, mixer);
    std::shared_ptr<AudioClip> title, result, click;
};

TEST_F(AudioManagerTest, PlayBgmStartsTheTrackAndFadesToTheMusicLevel) {
    bgm.SetVolume(0);
    manager.PlayBgm(title);
    EXPECT_EQ(bgm.Clip(), title);
    EXPECT_TRUE(bgm.IsPlaying());
    Frames(2);
    EXPECT_NEAR(bgm.Volume(), Faded(0, 0.2f, 0.2f), 1e-5f);
    Frames(2);
    EXPECT_FLOAT_EQ(bgm.Volume(), 0.2f);
}

TEST_F(AudioManagerTest, PlayBgmWithTheTrackAlreadyPlayingChangesNothing) {
    manager.PlayBgm(title);
    Frames(4);
    auto before = Music();
    // 0.15 is off the music level, so a fade started by the second call would pull it back to 0.2
    // within the four frames.
    bgm.SetVolume(0.15f);
    manager.PlayBgm(title);
    Frames(4);
    auto after = Music();
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0].serial, before[0].serial);
    EXPECT_FLOAT_EQ(bgm.Volume(), 0.15f);
}

TEST_F(AudioManagerTest, PlayBgmWithNoneWhenNoneIsSetChangesNothing) {
    manager.PlayBgm(nullptr);
    Frames(4);
    EXPECT_FLOAT_EQ(bgm.Volume(), 0.2f);
    EXPECT_TRUE(Music().empty());
}

TEST_F(AudioManagerTest, AnotherTrackReplacesThePlayingOneAtOnceWithoutAFadeOut) {
    manager.PlayBgm(title);
    Frames(4);
    manager.PlayBgm(result);
    auto music = Music();
    ASSERT_EQ(music.size(), 1u);
    EXPECT_EQ(music[0].clip, result);
    EXPECT_NEAR(music[0].volume, 0.2f, 1.0f / 128);
    Frames(1);
    EXPECT_FLOAT_EQ(bgm.Volume(), 0.2f);
}

TEST_F(AudioManagerTest, MuteClearsTheTrackAndFadesToSilenceThenPlayBgmFadesBackIn) {
    manager.PlayBgm(title);
    Frames(4);
    manager.MuteBgm(true);
    EXPECT_EQ(bgm.Clip(), nullptr);
    EXPECT_TRUE(Music().empty());
    Frames(2);
    EXPECT_NEAR(bgm.Volume(), Faded(0.2f, 0, 0.2f), 1e-5f);
    Frames(2);
    EXPECT_FLOAT_EQ(bgm.Volume(), 0);
    // Mute cleared the clip, so the same track counts as new here and starts again instead of
    // being ignored as already playing.
    manager.PlayBgm(title);
    EXPECT_TRUE(bgm.IsPlaying());
    Frames(1);
    EXPECT_NEAR(bgm.Volume(), Faded(0, 0.2f, 0.1f), 1e-5f);
    Frames(3);
    EXPECT_FLOAT_EQ(bgm.Volume(), 0.2f);
}

TEST_F(AudioManagerTest, UnmuteBringsTheLevelBackButNoMusic) {
    manager.PlayBgm(title);
    manager.MuteBgm(true);
    Frames(4);
    manager.MuteBgm(false);
    Frames(4);
    EXPECT_FLOAT_EQ(bgm.Volume(), 0.2f);
    EXPECT_EQ(bgm.Clip(), nullptr);
    EXPECT_TRUE(Music().empty());
}

TEST_F(AudioManagerTest, ASecondMuteWithinTheFadeKillsTheFirstWhereItStands) {
    manager.PlayBgm(title);
    Frames(4);
    manager.MuteBgm(true);
    Frames(2);
    float halfway = bgm.Volume();
    EXPECT_NEAR(halfway, Faded(0.2f, 0, 0.2f), 1e-5f);
    manager.MuteBgm(false);
    // The new fade starts from the current volume, with no jump, and takes the full 0.4 s although
    // it has less far to go.
    EXPECT_FLOAT_EQ(bgm.Volume(), halfway);
    Frames(1);
    EXPECT_NEAR(bgm.Volume(), Faded(halfway, 0.2f, 0.1f), 1e-5f);
    Frames(3);
    EXPECT_FLOAT_EQ(bgm.Volume(), 0.2f);
    // By now the first fade's end has passed as well; had it lived on, it would have pulled the
    // volume towards 0.
    Frames(2);
    EXPECT_FLOAT_EQ(bgm.Volume(), 0.2f);
}

TEST_F(AudioManagerTest, SoundEffectsOverlapOnTheEffectSource) {
    manager.PlaySe(click);
    manager.PlaySe(click);
    int effects = 0;
    for (auto& voice : scene.GetServices().audio.Playing())
        if (voice.source == &se && voice.oneShot) ++effects;
    EXPECT_EQ(effects, 2);
}

TEST_F(AudioManagerTest, TheMasterVolumeScalesTheMusicAndTheEffects) {
    manager.PlayBgm(title);
    Frames(4);
    manager.PlaySe(click);
    manager.SetVolume(0.5f);
    Frames(1);
    // Music shows 0.2 * 0.5 = 0.1 and the click 1 * 0.5 = 0.5, each within 1/128.
    for (auto& voice : scene.GetServices().audio.Playing())
        EXPECT_NEAR(voice.volume, voice.source == &bgm ? 0.1f : 0.5f, 1.0f / 128);
}

}  // namespace
}  // namespace kl
