/*
 * Loads short sound files and checks the outcome: a named clip of the right length, or null with
 * an error line that names the file.
 */
#include "engine/audio/AudioClip.h"

#include "engine/log/Log.h"
#include "tests/engine/audio/TestSounds.h"

#include <gtest/gtest.h>


namespace kl {
namespace {

TEST(AudioClipTest, LoadsAWavFileWithItsLength) {
    auto clip = AudioClip::Load(kl::test_data::WriteTone("half", 0.5f));
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Name(), "half");
    EXPECT_NEAR(clip->Length(), 0.5f, 0.01f);
}

TEST(AudioClipTest, TwoLoadsOfOneFileAreTwoClips) {
    auto file = kl::test_data::WriteTone("twice", 0.1f);
    auto a = AudioClip::Load(file);
    auto b = AudioClip::Load(file);
    ASSERT_NE(a, nullptr);
    // The pointers differ because Load keeps no clip per path; sharing one clip per path is what
    // Assets adds.
    EXPECT_NE(a, b);
    EXPECT_EQ(a, a);
}

TEST(AudioClipTest, AMissingOrBrokenFileIsLoggedAndGivesNoClip) {
    // The two paths fail differently: the first is not written here, the second exists but holds
    // plain text.
    for (auto file : {kl::test_data::DataFile("missing.ogg"), kl::test_data::WriteDataFile("broken.wav", "not a sound")}) {
        log::Capture capture;
        EXPECT_EQ(AudioClip::Load(file), nullptr);
        EXPECT_TRUE(capture.HasContaining(log::Level::Error, "Audio clip " + file.string() + ": ")) << file;
    }
}

}  // namespace
}  // namespace kl
