/*
 * Checks a mixer that holds named levels in decibels and turns them into one linear gain. The
 * first tests build it from a list of names and use it directly; the file tests write JSON, load
 * it, and expect either a mixer or null with a logged reason. A name that was not given at
 * construction is refused by both the setter and the getter.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/log/Log.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>


namespace kl {
namespace {

TEST(AudioMixerTest, ExposedParametersStartAtZeroDecibels) {
    AudioMixer mixer({"MasterVolume"});
    // Starting from 99 proves that GetFloat wrote the zero.
    float db = 99;
    EXPECT_TRUE(mixer.GetFloat("MasterVolume", db));
    EXPECT_EQ(db, 0);
    EXPECT_FLOAT_EQ(mixer.Gain(), 1);
}

TEST(AudioMixerTest, AnUnknownParameterReportsFailureAndChangesNothing) {
    AudioMixer mixer({"MasterVolume"});
    EXPECT_FALSE(mixer.SetFloat("Music", -20));
    float db = 7;
    EXPECT_FALSE(mixer.GetFloat("Music", db));
    EXPECT_EQ(db, 7);
    EXPECT_FLOAT_EQ(mixer.Gain(), 1);
}

TEST(AudioMixerTest, GainIsTheLinearFactorOfAllParameters) {
    AudioMixer mixer({"MasterVolume", "Effects"});
    EXPECT_TRUE(mixer.SetFloat("MasterVolume", -20));
    // The gain is 10^(dB/20), so -20 dB gives 0.1. Levels of several parameters multiply: -6.0206
    // dB is a half, and 0.1 * 0.5 = 0.05. Further down, +6.0206 dB and 0 dB give 2, so the mixer
    // itself does not cap the gain at 1.
    EXPECT_NEAR(mixer.Gain(), 0.1f, 1e-6f);
    EXPECT_TRUE(mixer.SetFloat("Effects", -6.0206f));
    EXPECT_NEAR(mixer.Gain(), 0.05f, 1e-6f);
    EXPECT_TRUE(mixer.SetFloat("MasterVolume", 6.0206f));
    EXPECT_TRUE(mixer.SetFloat("Effects", 0));
    EXPECT_NEAR(mixer.Gain(), 2.0f, 1e-5f);
}

std::filesystem::path Write(const std::string& text) { return kl::test_data::WriteDataFile("test.mixer.json", text); }

TEST(AudioMixerFileTest, LoadsTheExposedParameters) {
    auto mixer = AudioMixer::Load(Write(R"({"exposedParameters": ["MasterVolume"]})"));
    ASSERT_NE(mixer, nullptr);
    EXPECT_TRUE(mixer->SetFloat("MasterVolume", -3));
}

TEST(AudioMixerFileTest, ABadFileIsLoggedWithWhatIsWrong) {
    struct Case {
        const char* text;
        const char* problem;
    };
    // The cases go from unparsable text, through the wrong top-level type, to a wrong list and a
    // wrong element in it.
    for (const Case& c : {Case{"{", "not valid JSON: line 1, column 2: syntax error"},
                          Case{"[]", "not a JSON object"},
                          Case{R"({"exposedParameters": "MasterVolume"})", "\"exposedParameters\" must be an array of names"},
                          Case{R"({"exposedParameters": [3]})", "\"exposedParameters\" holds 3, not a name"}}) {
        auto file = Write(c.text);
        log::Capture capture;
        EXPECT_EQ(AudioMixer::Load(file), nullptr) << c.text;
        EXPECT_TRUE(capture.HasContaining(log::Level::Error, "Audio mixer " + file.string() + ": " + c.problem)) << c.text;
    }
    log::Capture capture;
    EXPECT_EQ(AudioMixer::Load("/nonexistent/main.mixer.json"), nullptr);
    EXPECT_TRUE(capture.Has(log::Level::Error, "Audio mixer /nonexistent/main.mixer.json: the file is missing"));
}

}  // namespace
}  // namespace kl
