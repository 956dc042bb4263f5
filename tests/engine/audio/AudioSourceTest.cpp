/*
 * Drives an AudioSource inside a real Runtime and judges it mostly by the list of voices that
 * Audio reports as playing. Each fixture test gets a new runtime, one speaker node and two tones
 * written to disk just before. Calls on the source show in that list at once, while a new mixer
 * level or a destroyed node is checked after runtime.StepFrame(). The last two tests stand apart
 * from the fixture and check the component's registration and the loading of clips and mixers
 * through Assets.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioComponents.h"
#include "engine/audio/AudioMixer.h"
#include "engine/runtime/Runtime.h"
#include "tests/engine/audio/TestSounds.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kl {
namespace {

// One device volume step: the device holds volumes in 128 steps.
constexpr float kStep = 1.0f / 128;

class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // WriteTone names the file after its first argument, so the two names must differ or the
        // second tone would overwrite the first.
        music = AudioClip::Load(kl::test_data::WriteTone("music", 3));
        other = AudioClip::Load(kl::test_data::WriteTone("other", 3, 660));
        ASSERT_NE(music, nullptr);
        ASSERT_NE(other, nullptr);
    }
    std::vector<Audio::PlayingVoice> Playing() { return audio.Playing(); }

    // Must stay the first member: scene, audio and source are references reached through it, and
    // members are initialised in declaration order.
    Runtime runtime;
    Scene& scene = runtime.GetScene();
    Audio& audio = scene.GetServices().audio;
    AudioSource& source = scene.CreateNode("speaker").Add<AudioSource>();
    std::shared_ptr<AudioClip> music, other;
};

TEST_F(AudioSourceTest, StartsSilentWithNoClip) {
    EXPECT_EQ(source.Clip(), nullptr);
    EXPECT_FLOAT_EQ(source.Volume(), 1);
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(Playing().empty());
}

TEST_F(AudioSourceTest, PlaysItsClipUntilStopped) {
    source.SetClip(music);
    // Looping keeps the three-second clip from ending by itself, so Stop is what ends the voice.
    source.SetLoop(true);
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    auto playing = Playing();
    ASSERT_EQ(playing.size(), 1u);
    EXPECT_EQ(playing[0].source, &source);
    EXPECT_EQ(playing[0].clip, music);
    EXPECT_FALSE(playing[0].oneShot);
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(Playing().empty());
}

TEST_F(AudioSourceTest, PlayRestartsTheClipFromItsStart) {
    source.SetClip(music);
    source.Play();
    auto first = Playing();
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    auto second = Playing();
    ASSERT_EQ(second.size(), 1u);
    // The voice count is 1 before and after a restart, so the serial is what tells a new voice
    // from one that simply went on.
    EXPECT_NE(second[0].serial, first[0].serial);
}

TEST_F(AudioSourceTest, ChangingTheClipStopsTheOldOneAndTheSameClipChangesNothing) {
    source.SetClip(music);
    source.Play();
    source.SetClip(music);
    EXPECT_TRUE(source.IsPlaying());
    source.SetClip(other);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.Clip(), other);
    // Started again because the clip change left the source silent, and SetClip(nullptr) needs a
    // playing voice to stop.
    source.Play();
    source.SetClip(nullptr);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(Playing().empty());
}

TEST_F(AudioSourceTest, OneShotsOverlapEachOtherAndTheClip) {
    source.SetClip(music);
    source.Play();
    source.PlayOneShot(other);
    source.PlayOneShot(other, 0.5f);
    source.PlayOneShot(music);
    auto playing = Playing();
    ASSERT_EQ(playing.size(), 4u);
    // One clip voice plus three one-shots make four. The one-shot of `music` counts separately
    // although the source is already playing that clip.
    EXPECT_EQ(std::count_if(playing.begin(), playing.end(), [](auto& v) { return v.oneShot; }), 3);
    // Stop ends the clip's voice and leaves the one-shots: 4 - 1 = 3. IsPlaying likewise ignores
    // one-shots that still sound.
    source.Stop();
    EXPECT_EQ(Playing().size(), 3u);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, ManyOneShotsAtOnceAllPlay) {
    for (int i = 0; i < 40; ++i) source.PlayOneShot(other);
    EXPECT_EQ(Playing().size(), 40u);
}

TEST_F(AudioSourceTest, VolumeIsClampedAndAppliesAtOnce) {
    source.SetClip(music);
    source.Play();
    source.PlayOneShot(other, 0.5f);
    // Set after both voices have started. The clip goes to 0.5, and the one-shot keeps its own
    // scale: 0.5 * 0.5 = 0.25.
    source.SetVolume(0.5f);
    auto playing = Playing();
    ASSERT_EQ(playing.size(), 2u);
    EXPECT_NEAR(playing[0].volume, 0.5f, kStep);
    EXPECT_NEAR(playing[1].volume, 0.25f, kStep);
    source.SetVolume(3);
    EXPECT_FLOAT_EQ(source.Volume(), 1);
    source.SetVolume(-1);
    EXPECT_FLOAT_EQ(source.Volume(), 0);
}

TEST_F(AudioSourceTest, TheMixerScalesEverythingRoutedThroughItByTheFrameEnd) {
    auto mixer = std::make_shared<AudioMixer>(std::vector<std::string>{"MasterVolume"});
    AudioSource& straight = scene.CreateNode("straight").Add<AudioSource>();
    source.SetOutput(mixer);
    source.SetClip(music);
    source.Play();
    source.PlayOneShot(other);
    straight.SetClip(other);
    straight.Play();
    // -6.0206 dB is a gain of 10^(-6.0206 / 20), or 0.5.
    ASSERT_TRUE(mixer->SetFloat("MasterVolume", -6.0206f));
    runtime.StepFrame();
    for (const auto& voice : Playing())
        EXPECT_NEAR(voice.volume, voice.source == &straight ? 1.0f : 0.5f, kStep);
    // Source and mixer multiply, 0.5 * 0.5 = 0.25, and the source's part needs no further frame.
    source.SetVolume(0.5f);
    EXPECT_NEAR(Playing()[0].volume, 0.25f, kStep);
    // Above 0 dB the device cannot go louder than full.
    ASSERT_TRUE(mixer->SetFloat("MasterVolume", 12));
    // 12 dB is a gain of about 3.98, so the product is 0.5 * 3.98 = 1.99. The device reports 1.0,
    // while VoiceVolume still gives the product above full.
    runtime.StepFrame();
    EXPECT_NEAR(Playing()[0].volume, 1.0f, kStep);
    EXPECT_NEAR(source.VoiceVolume(1), 0.5f * 3.98107f, 1e-4f);
}

TEST_F(AudioSourceTest, AMixerLevelThatIsNotANumberIsSilence) {
    auto mixer = std::make_shared<AudioMixer>(std::vector<std::string>{"MasterVolume"});
    source.SetOutput(mixer);
    source.SetClip(music);
    source.Play();
    // SetFloat accepts the NaN and returns true. After the frame the voice is still listed, at a
    // volume of exactly 0.
    ASSERT_TRUE(mixer->SetFloat("MasterVolume", std::nanf("")));
    runtime.StepFrame();
    ASSERT_EQ(Playing().size(), 1u);
    EXPECT_EQ(Playing()[0].volume, 0);
}

TEST_F(AudioSourceTest, ADestroyedSourceFallsSilentAtTheEndOfTheFrame) {
    source.SetClip(music);
    source.Play();
    source.PlayOneShot(other);
    scene.Destroy(source.GetNode());
    // Destroy is deferred: both voices last until StepFrame, after which `source` must not be
    // used.
    EXPECT_EQ(Playing().size(), 2u);
    runtime.StepFrame();
    EXPECT_TRUE(Playing().empty());
}

TEST(AudioComponentsTest, TheSourceIsDescribedForContent) {
    content::Registry registry;
    RegisterAudioComponents(registry);
    const content::ComponentType* type = registry.Find("AudioSource");
    ASSERT_NE(type, nullptr);
    for (const char* field : {"clip", "volume", "loop", "output"}) EXPECT_NE(type->FindField(field), nullptr) << field;
}

TEST(AudioAssetsTest, ContentClipsAndMixersLoadThroughTheCatalogueByIdentity) {
    Runtime runtime;
    Assets& assets = runtime.GetAssets();
    auto title = assets.Load<AudioClip>("sounds/title.ogg");
    auto click = assets.Load<AudioClip>("sounds/click.wav");
    ASSERT_NE(title, nullptr);
    ASSERT_NE(click, nullptr);
    EXPECT_EQ(assets.Load<AudioClip>("sounds/title.ogg"), title);
    EXPECT_NE(title, click);
    auto mixer = assets.Load<AudioMixer>("audio/MainMixer.json");
    ASSERT_NE(mixer, nullptr);
    // Starts at a value other than the expected 0, so a GetFloat that returned true without
    // writing would be noticed.
    float level = 99;
    EXPECT_TRUE(mixer->GetFloat("MasterVolume", level));
    EXPECT_EQ(level, 0);
}

}  // namespace
}  // namespace kl
