// The animation player on a headless run time: clips parsed from text, sampled by table,
// played on nodes frame by frame on a manual clock.
#include "engine/anim/AnimationPlayer.h"
#include "engine/log/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "tests/sdk/backend/TestFiles.h"

#include <gtest/gtest.h>

#include <string>

namespace kl {
namespace {

// At a tenth of a second a frame, counts read straight against clips one second long: Frames(5) is
// half way through kSlide.
constexpr float kFrame = 0.1f;

// A failed parse is recorded with EXPECT_NE because the ASSERT macros return without a value and
// do not compile in a function that returns one; the null then goes on to the caller.
std::shared_ptr<AnimationClip> Clip(const std::string& text) {
    auto clip = AnimationClip::Parse(text, "anims/test.json");
    EXPECT_NE(clip, nullptr) << text;
    return clip;
}

// Position x from 0 to 10 over 1 s, linear then held; y eased in over the same second.
const char* kSlide = R"({"name": "slide", "tracks": [
    {"path": "Hand", "property": "position",
     "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [10, 0, 0]}]},
    {"path": "Hand", "property": "scale",
     "keys": [{"time": 0, "value": [1, 1, 1]}, {"time": 1, "value": [2, 2, 1], "ease": "InQuad"}]}]})";

struct SampleCase {
    const char* what;
    float time;
    float x;       // position track
    float scale;   // eased scale track
};

class ClipSampling : public testing::TestWithParam<SampleCase> {};

// The tracks are taken by index, so kSlide must keep position first and scale second. The first
// number of a key's value comes back in r, whatever the property.
TEST_P(ClipSampling, LinearAndEasedKeysGiveTheValueBetweenThem) {
    auto clip = Clip(kSlide);
    const SampleCase& c = GetParam();
    EXPECT_NEAR(SampleTrack(clip->tracks[0], c.time).r, c.x, 1e-4) << c.what;
    EXPECT_NEAR(SampleTrack(clip->tracks[1], c.time).r, c.scale, 1e-4) << c.what;
}

// The ease on the later key shapes the stretch leading up to it. A quarter in, position is 10 *
// 0.25 = 2.5, while InQuad squares the time first: 1 + 0.25 * 0.25 = 1.0625. Times outside the
// keys, -1 and 3, take the nearest key's value.
INSTANTIATE_TEST_SUITE_P(Table, ClipSampling,
                         testing::Values(SampleCase{"before the first key", -1, 0, 1},
                                         SampleCase{"at the first key", 0, 0, 1},
                                         SampleCase{"a quarter in", 0.25f, 2.5f, 1.0625f},
                                         SampleCase{"half way", 0.5f, 5, 1.25f},
                                         SampleCase{"at the last key", 1, 10, 2},
                                         SampleCase{"after the last key", 3, 10, 2}));

struct BadClip {
    const char* text;
    const char* complaint;
};

class BadClips : public testing::TestWithParam<BadClip> {};

// The capture has to exist before Parse runs. The complaint is matched as part of an error line,
// so the wording around it may vary.
TEST_P(BadClips, AreLeftOutWithALineNamingTheFileAndTheFault) {
    log::Capture capture;
    EXPECT_EQ(AnimationClip::Parse(GetParam().text, "anims/bad.json"), nullptr);
    EXPECT_TRUE(capture.HasContaining(log::Level::Error, "anims/bad.json")) << GetParam().text;
    EXPECT_TRUE(capture.HasContaining(log::Level::Error, GetParam().complaint)) << GetParam().text;
}

// The entries about properties, keys and eases all carry a name, or Parse could stop at the
// missing name and leave the later check untested.
INSTANTIATE_TEST_SUITE_P(
    Table, BadClips,
    testing::Values(
        BadClip{R"({"tracks": []})", "needs a \"name\""},
        BadClip{R"({"name": "a", "tracks": [{"property": "wobble", "keys": [{"time": 0, "value": 1}]}]})",
                "unknown property \"wobble\""},
        BadClip{R"({"name": "a", "tracks": [{"property": "alpha", "keys": []}]})", "at least one key"},
        BadClip{R"({"name": "a", "tracks": [{"property": "alpha",
                    "keys": [{"time": 1, "value": 1}, {"time": 0.5, "value": 0}]}]})",
                "does not come after"},
        BadClip{R"({"name": "a", "tracks": [{"property": "position", "keys": [{"time": 0, "value": [1, 2]}]}]})",
                "expects [x, y, z]"},
        BadClip{R"({"name": "a", "tracks": [{"property": "alpha",
                    "keys": [{"time": 0, "value": 1, "ease": "Wobbly"}]}]})",
                "unknown ease"},
        BadClip{"[1, 2", "not valid JSON"}));

// The player sits on the root and finds the tracks' path "Hand" from there, so the child must keep
// that name. The raw pointers are good while the runtime, which holds the scene, lives.
class AnimationPlayerTest : public testing::Test {
protected:
    AnimationPlayerTest() {
        Scene& scene = runtime.GetScene();
        root = &scene.CreateNode("Tutorial");
        hand = &scene.CreateNode("Hand", root);
        image = &hand->Add<Image>();
        player = &root->Add<AnimationPlayer>();
    }
    void Frames(int count) { runtime.StepFrames(count, kFrame); }

    Runtime runtime{{Display::None}, testing_files::FreshFileForThisTest(".store.json")};
    Node* root = nullptr;
    Node* hand = nullptr;
    Image* image = nullptr;
    AnimationPlayer* player = nullptr;
};

TEST_F(AnimationPlayerTest, TheDefaultClipPlaysWhenTheNodeBecomesActiveAndAgainEachTime) {
    player->SetClips({Clip(kSlide)});
    player->SetDefaultClip("slide");
    // The frame that starts the default clip shows it at time 0; the next five add 0.5 s, which
    // puts x at 5.
    Frames(1);
    EXPECT_EQ(player->PlayingClip(), "slide");
    Frames(5);
    EXPECT_NEAR(hand->LocalPosition().x, 5, 1e-3);

    root->SetActive(false);
    Frames(3);
    EXPECT_NEAR(hand->LocalPosition().x, 5, 1e-3);  // nothing moves while inactive
    // A restart goes by the same rule as the first start: its first frame shows time 0, not 0.1.
    root->SetActive(true);
    Frames(1);
    EXPECT_NEAR(hand->LocalPosition().x, 0, 1e-3);  // from the start again
    EXPECT_NEAR(player->ClipTime(), 0, 1e-6);
}

TEST_F(AnimationPlayerTest, AClipPlayedOnceHoldsItsLastPoseAndSaysItEnded) {
    player->SetClips({Clip(kSlide)});
    std::vector<std::string> ended;
    player->OnClipEnded.Add([&](const std::string& name) { ended.push_back(name); });
    Frames(1);
    EXPECT_FALSE(player->IsPlaying());  // no default clip
    ASSERT_TRUE(player->Play("slide"));
    // Fifteen frames are 1.5 s, half a second past the last key. The event must come once, not
    // again in each frame after the end.
    Frames(15);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_NEAR(hand->LocalPosition().x, 10, 1e-4);
    EXPECT_NEAR(hand->LocalScale().x, 2, 1e-4);
    EXPECT_EQ(ended, (std::vector<std::string>{"slide"}));
}

TEST_F(AnimationPlayerTest, ALoopingClipStartsOverAndStopLeavesThePose) {
    player->SetClips({Clip(R"({"name": "spin", "loop": true, "tracks": [
        {"path": "Hand", "property": "rotation",
         "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 0, 90]}]}]})")});
    Frames(1);
    // Called between frames, Play counts from the next frame on, which already adds its 0.1 s,
    // unlike the start of a default clip.
    player->Play("spin");
    Frames(13);  // 1.3 s: 0.3 s into the second round
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_NEAR(hand->LocalEulerAngles().z, 27, 0.05);
    // At 0.3 s the angle is 0.3 * 90 = 27. If the clip ran on, four more frames would bring it to
    // 0.7 * 90 = 63.
    player->Stop();
    Frames(4);
    EXPECT_NEAR(hand->LocalEulerAngles().z, 27, 0.05);
    EXPECT_FALSE(player->IsPlaying());
}

TEST_F(AnimationPlayerTest, ColourAlphaAndSpriteKeysReachThePicture) {
    player->SetClips({Clip(R"({"name": "blink", "tracks": [
        {"path": "Hand", "property": "color",
         "keys": [{"time": 0, "value": [1, 0, 0]}, {"time": 1, "value": [0, 0, 1]}]},
        {"path": "Hand", "property": "alpha",
         "keys": [{"time": 0, "value": 1}, {"time": 1, "value": 0}]},
        {"path": "Hand", "property": "sprite",
         "keys": [{"time": 0, "value": "sprites/cat.svg"}, {"time": 0.5, "value": "sprites/man.svg"}]}]})")});
    Frames(1);
    player->Play("blink");
    // Two frames are 0.2 s: red has gone down to 0.8, blue up to 0.2, and alpha down to 0.8 on its
    // own track.
    Frames(2);
    EXPECT_NEAR(image->GetColor().r, 0.8f, 1e-4);
    EXPECT_NEAR(image->GetColor().b, 0.2f, 1e-4);
    EXPECT_NEAR(image->GetColor().a, 0.8f, 1e-4);  // the alpha track writes after the colour
    ASSERT_NE(image->GetSprite(), nullptr);
    EXPECT_EQ(image->GetSprite()->File().filename(), "cat.svg");  // sprites switch, never blend
    Frames(4);
    EXPECT_EQ(image->GetSprite()->File().filename(), "man.svg");
}

TEST_F(AnimationPlayerTest, APausedGameHoldsThePose) {
    player->SetClips({Clip(kSlide)});
    Frames(1);
    player->Play("slide");
    Frames(3);
    // Frames still run at time scale 0, but no time passes for the clip. Without it, five more
    // frames would take x from 3 to 8.
    runtime.GetClock().SetTimeScale(0);
    Frames(5);
    EXPECT_NEAR(hand->LocalPosition().x, 3, 1e-3);
}

TEST_F(AnimationPlayerTest, AnUnknownClipNameIsRefusedWithAWarning) {
    log::Capture capture;
    // With one clip loaded, the refusal is down to the name and not to an empty list.
    player->SetClips({Clip(kSlide)});
    EXPECT_FALSE(player->Play("nope"));
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_TRUE(capture.HasContaining(log::Level::Warn, "no animation clip \"nope\""));
}

}  // namespace
}  // namespace kl
