// The adverts of the local advertising services drawn by the shipped scene's own nodes: the
// banner in the bottom band while the adapter keeps one, the interstitial over everything
// with its close button after the countdown, nothing below it reached while it is up, and
// the game's time standing still under it. Input arrives as real SDL events: canvas point
// (x, y) is screen pixel (270 + x, 480 - y).
#include "engine/input/PointerTarget.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/content/Loader.h"
#include "game/core/CoreComponents.h"
#include "game/services/AdController.h"
#include "game/services/PlaceholderAdverts.h"
#include "game/services/ServicesComponents.h"
#include "game/services/WebAdManager.h"
#include "sdk/services/LocalAdvertisingService.h"
#include "sdk/services/LocalPortalService.h"
#include "tests/engine/render/Pictures.h"
#include "tests/game/services/ScreenEventsStandIn.h"
#include "tests/game/services/ServicesFixture.h"
#include "tests/support/SdlEvents.h"

#include <cstdlib>
#include <fstream>

namespace kl {
namespace {

using test::Png;
using test::Rgb;

const Rgb kCream{0xff, 0xf4, 0xe6};

Vec2 ScreenPoint(Vec2 canvas) { return {270 + canvas.x, 480 - canvas.y}; }

// The screens' fields of the services block, which the tests fill in code instead.
void DropScreenFields(nlohmann::json& node) {
    if (node.contains("components"))
        for (auto& component : node["components"]) {
            std::string type = component.value("type", "");
            if (type == "AnalyticsManager" || type == "AdController" || type == "WebAdManager") component.erase("fields");
        }
    if (node.contains("children"))
        for (auto& child : node["children"]) DropScreenFields(child);
}

// The shipped scene's cameras and its services block, without the rest of the game.
std::string ServicesBlockOfTheScene(const std::filesystem::path& contentRoot) {
    std::ifstream file(contentRoot / "scene.json");
    nlohmann::json scene = nlohmann::json::parse(file);
    nlohmann::json kept = nlohmann::json::array();
    for (auto node : scene["nodes"]) {
        std::string id = node.value("id", "");
        if (id == "services") DropScreenFields(node);
        if (id == "mainCamera" || id == "uiCamera" || id == "cameraFit" || id == "services") kept.push_back(node);
    }
    return nlohmann::json{{"nodes", kept}}.dump();
}

// A node by name, inactive ones included.
Node* FindNamed(Node& node, std::string_view name) {
    if (node.Name() == name) return &node;
    for (int i = 0; i < node.ChildCount(); ++i)
        if (Node* found = FindNamed(node.Child(i), name)) return found;
    return nullptr;
}

// Something the player could press below the adverts: a button across the middle of the
// canvas at the video overlay's order, the highest of the game's own screens.
struct ButtonBelow {
    explicit ButtonBelow(Scene& scene) {
        Node& node = scene.CreateNode("Button Below");
        node.Add<RectTransform>().SetSize({540, 300});
        node.Add<Image>().SetSortOrder(10000);
        node.Add<Button>().OnClick.Add([this] { ++clicks; });
    }
    int clicks = 0;
};

class PlaceholderAdvertsTest : public ServicesFixture {
protected:
    explicit PlaceholderAdvertsTest(AdvertisingAdapter adapter = AdvertisingAdapter::Mobile) {
        w.parts.settings.advertisingAdapter = adapter;
        w.parts.settings.interstitialCountdownSeconds = 3;
        w.WriteRemote("{}");
        w.StartServices();
        Runtime& runtime = w.runtime;
        RegisterCoreComponents(runtime.Components());
        RegisterServicesComponents(runtime.Components());
        content::Loader loader(runtime.Components(), &runtime.GetAssets(), runtime.GetAssets().Root());
        auto block = loader.Parse(ServicesBlockOfTheScene(runtime.GetAssets().Root()), "scene.json");
        if (!block) throw std::runtime_error("the scene's services block does not load");
        runtime.GetScene().Instantiate(*block, nullptr);
        w.manager = AnalyticsManager::Instance();
        w.manager->SetStageEvents(&w.stageSelect);
        if (auto* mobile = runtime.GetScene().FindFirst<AdController>()) mobile->SetScreenEvents(screens.Events());
        if (auto* web = runtime.GetScene().FindFirst<WebAdManager>()) web->SetScreenEvents(screens.Events());
        runtime.StepFrames(10);
        adverts = runtime.GetScene().FindFirst<PlaceholderAdverts>();
    }

    LocalAdvertisingService& Ads() { return *w.services->Ads(); }
    // Lets the service answer, then a frame hand its calls over and draw.
    void Settle() {
        if (w.services->Ads()) Ads().WaitUntilIdle();
        w.runtime.StepFrame();
    }
    // The interstitial up as the adapter brings it: loaded at the first result-screen button,
    // shown at the third, with the stage entries between them.
    void BringUpTheInterstitial() {
        screens.nextStageClicked.Raise();
        Settle();
        for (int i = 0; i < 2; ++i) {
            screens.stageEntered.Raise(i + 2);
            screens.nextStageClicked.Raise();
        }
        w.runtime.StepFrame();
    }
    void Click(Vec2 canvas) {
        test_input::PushClick(ScreenPoint(canvas));
        w.runtime.StepFrame();
    }
    Node& Named(std::string_view name) {
        Scene& scene = w.runtime.GetScene();
        for (int i = 0; i < scene.RootCount(); ++i)
            if (Node* found = FindNamed(scene.Root(i), name)) return *found;
        throw std::runtime_error("no node " + std::string(name));
    }
    Vec2 CloseButtonCentre() {
        Rect rect = Named("Interstitial Close").Get<RectTransform>()->CanvasRect();
        return {rect.x + rect.width / 2, rect.y + rect.height / 2};
    }
    std::string Countdown() { return Named("Interstitial Countdown").Get<Label>()->Text(); }
    Png Picture(const std::string& name) {
        auto file = test::ScratchDirectory("pictures") / name;
        EXPECT_TRUE(w.runtime.GetRenderer().SaveScreenshot(file));
        // To look at them: KITLINE_PICTURES=/some/dir.
        if (const char* keep = std::getenv("KITLINE_PICTURES"))
            std::filesystem::copy_file(file, std::filesystem::path(keep) / name,
                                       std::filesystem::copy_options::overwrite_existing);
        return Png(file);
    }

    std::unique_ptr<ServicesWorld> launch =
        std::make_unique<ServicesWorld>(services_test::FreshPath("-adverts"), RuntimeOptions{Display::Headless, 540, 960});
    ServicesWorld& w = *launch;
    ScreenEventsStandIn screens;
    PlaceholderAdverts* adverts = nullptr;
};

TEST_F(PlaceholderAdvertsTest, TheBannerFillsTheBottomBandWhileTheAdapterKeepsOne) {
    ASSERT_NE(adverts, nullptr);
    EXPECT_FALSE(adverts->BannerShown());
    screens.stageSelectOpened.Raise();
    Settle();
    ASSERT_TRUE(adverts->BannerShown());
    Rect band = Named("Banner Advert").Get<RectTransform>()->CanvasRect();
    EXPECT_FLOAT_EQ(band.x, -270);
    EXPECT_FLOAT_EQ(band.width, 540);
    EXPECT_FLOAT_EQ(band.y, -480);
    EXPECT_FLOAT_EQ(band.height, static_cast<float>(Ads().AnchoredAdaptiveBannerSize(540).height));
    EXPECT_EQ(Named("Banner Tag Caption").Get<Label>()->Text(), "Advertisement");
    for (const auto& line : capture.Lines()) EXPECT_NE(line.level, log::Level::Error) << line.text;
}

TEST_F(PlaceholderAdvertsTest, TheBannerGoesWhenTheTitleOpensOrTheEndingVideoStarts) {
    for (Event<>* clear : {&screens.titleOpened, &screens.lastStageVideoStarted}) {
        screens.stageSelectOpened.Raise();
        Settle();
        ASSERT_TRUE(adverts->BannerShown());
        clear->Raise();
        w.runtime.StepFrame();
        EXPECT_FALSE(adverts->BannerShown());
    }
}

TEST_F(PlaceholderAdvertsTest, TheInterstitialClosesOnlyByItsButtonAfterTheCountdown) {
    BringUpTheInterstitial();
    ASSERT_TRUE(adverts->InterstitialShown());
    EXPECT_EQ(Countdown(), "Close in 3");
    EXPECT_FALSE(Named("Interstitial Close").ActiveSelf());
    Vec2 close = CloseButtonCentre();
    Click(close);  // where the button will be: nothing there to press yet
    EXPECT_TRUE(adverts->InterstitialShown());

    w.runtime.StepFrames(60);
    EXPECT_EQ(Countdown(), "Close in 2");
    w.runtime.StepFrames(121);
    ASSERT_TRUE(Named("Interstitial Close").ActiveSelf());
    EXPECT_FALSE(Named("Interstitial Countdown").ActiveSelf());
    Click(close);
    EXPECT_FALSE(adverts->InterstitialShown());
    EXPECT_FALSE(Ads().InterstitialView().showing);
}

TEST_F(PlaceholderAdvertsTest, APressUnderTheInterstitialReachesNothing) {
    ButtonBelow below(w.runtime.GetScene());
    w.runtime.StepFrame();
    Click({0, 0});
    ASSERT_EQ(below.clicks, 1);

    BringUpTheInterstitial();
    ASSERT_TRUE(adverts->InterstitialShown());
    Click({0, 0});
    Click({0, 100});
    EXPECT_EQ(below.clicks, 1);
    EXPECT_EQ(PointerTarget::PressedAt(w.runtime.GetScene(), ScreenPoint({0, 0})), nullptr);

    w.runtime.StepFrames(200);
    Click(CloseButtonCentre());
    ASSERT_FALSE(adverts->InterstitialShown());
    Click({0, 0});
    EXPECT_EQ(below.clicks, 2);
}

TEST_F(PlaceholderAdvertsTest, TheGamesTimeStandsStillWhileTheInterstitialIsUp) {
    Clock& clock = w.runtime.GetClock();
    BringUpTheInterstitial();
    ASSERT_TRUE(adverts->InterstitialShown());
    float stood = clock.Time();
    w.runtime.StepFrames(200);
    EXPECT_EQ(clock.Time(), stood);
    Click(CloseButtonCentre());
    w.runtime.StepFrames(2);
    EXPECT_GT(clock.Time(), stood);
    EXPECT_EQ(clock.TimeScale(), 1.0f);
}

TEST_F(PlaceholderAdvertsTest, TheBannerAndTheInterstitialAsDrawnAt540By960) {
    screens.stageSelectOpened.Raise();
    Settle();
    Png banner = Picture("banner-540x960.png");
    ASSERT_TRUE(banner.Loaded());
    // The band's cream, clear of its art, and the scene's empty background just above it.
    EXPECT_EQ(banner.At(150, 960 - 6), kCream);
    EXPECT_NE(banner.At(150, 960 - 100), kCream);

    BringUpTheInterstitial();
    Png interstitial = Picture("interstitial-540x960.png");
    ASSERT_TRUE(interstitial.Loaded());
    // The advert covers the banner, and its panel is cream.
    EXPECT_NE(interstitial.At(150, 960 - 6), kCream);
    EXPECT_EQ(interstitial.At(270 - 200, 480 + 250), kCream);
    w.runtime.StepFrames(200);
    EXPECT_TRUE(Picture("interstitial-closable-540x960.png").Loaded());
}

class PlaceholderAdvertsOnThePortalTest : public PlaceholderAdvertsTest {
protected:
    PlaceholderAdvertsOnThePortalTest() : PlaceholderAdvertsTest(AdvertisingAdapter::Web) {}
};

TEST_F(PlaceholderAdvertsOnThePortalTest, ThePortalsBannerAndAdBreakAreDrawnTheSameWay) {
    EXPECT_TRUE(capture.HasContaining(log::Level::Info, "AdController: the hosted services offer no mobile advertising"));
    screens.stageSelectOpened.Raise();
    w.runtime.StepFrame();
    EXPECT_TRUE(adverts->BannerShown());
    for (int i = 0; i < 3; ++i) screens.restartClicked.Raise();
    w.runtime.StepFrame();
    ASSERT_TRUE(adverts->InterstitialShown());
    w.runtime.StepFrames(200);
    Click(CloseButtonCentre());
    EXPECT_FALSE(adverts->InterstitialShown());
    EXPECT_TRUE(adverts->BannerShown());
}

}  // namespace
}  // namespace kl
