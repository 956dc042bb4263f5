// The screen base on small content files: the first state from the creation step, a closed
// screen that keeps working, and a screen whose file forgets its group.
#include "engine/content/Loader.h"
#include "engine/log/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/ScreenGroup.h"
#include "game/screens/CustomUI.h"
#include "game/screens/ScreenComponents.h"

#include <gtest/gtest.h>

namespace kl {
namespace {

// A screen that counts its frames and the opens it hears from its first frame on.
class CountingScreen : public CustomUI {
public:
    // Subscribing here means an open raised while Load instantiates the screen finds no listener
    // yet, so opensHeardLate counts from the first stepped frame on.
    void OnFirstFrame() override {
        OnOpen.Add([this] { ++opensHeardLate; });
    }
    void OnFrame() override { ++frames; }
    int frames = 0;
    int opensHeardLate = 0;
};

// The types are registered before a test body runs, because Load's parser resolves the "type"
// names in the file through runtime.Components().
class ScreenBaseTest : public testing::Test {
protected:
    ScreenBaseTest() {
        RegisterScreenComponents(runtime.Components());
        runtime.Components().Add<CountingScreen>("CountingScreen");
    }

    // `fields` is a whole JSON object, braces included, spliced into the text. The group starts at
    // alpha 0.5, so a 0 or 1 read afterwards shows that the creation step set it. The scene owns
    // the returned screen.
    CountingScreen& Load(const std::string& fields) {
        std::string text = R"({"nodes": [{"id": "screen", "name": "Screen", "components": [
            {"type": "ScreenGroup", "id": "group", "fields": {"alpha": 0.5}},
            {"type": "CountingScreen", "fields": )" + fields + "}]}]}";
        content::Loader loader(runtime.Components());
        auto screen = loader.Parse(text, "screen.json");
        EXPECT_NE(screen, nullptr);
        runtime.GetScene().Instantiate(*screen, nullptr);
        return *runtime.GetScene().FindFirst<CountingScreen>();
    }

    Runtime runtime;
    log::Capture capture;
};

TEST_F(ScreenBaseTest, AScreenVisibleAtCreationOpensBeforeAnyFirstFrameListenerExists) {
    CountingScreen& screen = Load(R"({"canvasGroup": "#group", "visibleOnAwake": true})");
    EXPECT_EQ(screen.Group()->Alpha(), 1);
    EXPECT_TRUE(screen.Group()->Interactable());
    runtime.StepFrame();
    EXPECT_EQ(screen.opensHeardLate, 0);
    // Now the listener exists and hears the open: going from 0 to 1 shows that the earlier 0 did
    // not come from a dead listener.
    screen.Open();
    EXPECT_EQ(screen.opensHeardLate, 1);
}

TEST_F(ScreenBaseTest, AClosedScreenKeepsDoingItsPerFrameWork) {
    CountingScreen& screen = Load(R"({"canvasGroup": "#group"})");
    EXPECT_EQ(screen.Group()->Alpha(), 0);
    EXPECT_FALSE(screen.Group()->BlocksInput());
    // The first frame runs OnFrame as well as OnFirstFrame, so three steps give 3 even at alpha 0.
    runtime.StepFrames(3);
    EXPECT_EQ(screen.frames, 3);
}

TEST_F(ScreenBaseTest, AScreenWithoutItsGroupIsReportedWithItsFileAndStillRaisesItsEvents) {
    // The node does carry a ScreenGroup, yet the screen does not pick it up without the
    // canvasGroup reference.
    CountingScreen& screen = Load(R"({"visibleOnAwake": true})");
    EXPECT_TRUE(capture.HasContaining(log::Level::Error, "\"Screen\" in screen.json has no canvasGroup"));
    int closes = 0;
    screen.OnClose.Add([&closes] { ++closes; });
    screen.Close();
    EXPECT_EQ(closes, 1);
}

}  // namespace
}  // namespace kl
