/*
 * Mirrors the advertising service's view state onto scene nodes. Each late frame it asks the
 * current source for its banners and interstitial and shows, sizes or hides the nodes to match,
 * keeping no advert state of its own. The one thing that flows back is the close button's press,
 * which is passed to the source. Nodes and text are touched only when they differ from what is
 * wanted.
 */
#include "game/services/PlaceholderAdverts.h"

#include "engine/content/Fields.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/online/GameServices.h"
#include "game/services/ServiceSet.h"
#include "sdk/services/AdViews.h"

#include <cmath>

namespace kl {

namespace {

constexpr const char* kName = "PlaceholderAdverts";

// Rounds up, so 4.2 seconds reads "5" and 0.3 still reads "1" rather than "0". Only the first
// "{0}" is replaced, and text without one comes back unchanged.
std::string WithSeconds(std::string text, double seconds) {
    auto at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, std::to_string(static_cast<int>(std::ceil(seconds))));
    return text;
}

// Accepts a null node, and skips SetActive when the node is already in the wanted state, since
// this runs every frame.
void ShowNode(Node* node, bool shown) {
    if (node && node->ActiveSelf() != shown) node->SetActive(shown);
}

}  // namespace

void PlaceholderAdverts::Describe(content::Fields<PlaceholderAdverts>& f) {
    f.Ref("banner", &PlaceholderAdverts::banner);
    f.Ref("interstitial", &PlaceholderAdverts::interstitial);
    f.Ref("countdownLabel", &PlaceholderAdverts::countdownLabel);
    f.Ref("closeButton", &PlaceholderAdverts::closeButton);
    f.Field("countdownText", &PlaceholderAdverts::countdownText);
}

bool PlaceholderAdverts::BannerShown() const { return banner && banner->GetNode().ActiveSelf(); }

bool PlaceholderAdverts::InterstitialShown() const { return interstitial && interstitial->ActiveSelf(); }

// Looked up afresh at each use and not cached, because HostedServices clears `hosted` when it
// goes.
AdViewSource* PlaceholderAdverts::Source() const {
    GameServices* game = GetScene().GetServices().game;
    if (!game || !game->hosted) return nullptr;
    return game->hosted->adViews;
}

void PlaceholderAdverts::OnFirstFrame() {
    // The drawing methods dereference these three without checking, so the component disables
    // itself if one is missing. `countdownLabel` is optional and is checked where it is used.
    if (!banner || !interstitial || !closeButton) {
        log::Error("{}: the banner, the interstitial and its close button must all be set; no advert is drawn",
                   kName);
        SetEnabled(false);
        return;
    }
    closeButton->OnClick.Add(Bind(this, &PlaceholderAdverts::CloseInterstitial));
    // Both views are put away at once, whatever state the content left their nodes in.
    HideBanner();
    DrawInterstitial({});
}

void PlaceholderAdverts::OnLateFrame() {
    AdViewSource* source = Source();
    std::vector<BannerViewState> banners;
    if (source) banners = source->ShownBanners();
    // One band at the bottom: the latest banner is the one in it.
    if (banners.empty()) {
        HideBanner();
    } else {
        DrawBanner(banners.back());
    }
    // Without a source, a default view state is drawn, which hides an interstitial left up by
    // services that have since gone.
    DrawInterstitial(source ? source->InterstitialView() : InterstitialViewState{});
}

void PlaceholderAdverts::DrawBanner(const BannerViewState& view) {
    Vec2 size{static_cast<float>(view.size.width), static_cast<float>(view.size.height)};
    if (banner->Size() != size) banner->SetSize(size);
    ShowNode(&banner->GetNode(), true);
}

void PlaceholderAdverts::HideBanner() { ShowNode(&banner->GetNode(), false); }

void PlaceholderAdverts::DrawInterstitial(const InterstitialViewState& view) {
    ShowNode(interstitial, view.showing);
    // While hidden, the button and label keep their last state; both are set again on the next
    // draw that shows the interstitial.
    if (!view.showing) return;
    bool closable = view.CloseEnabled();
    ShowNode(&closeButton->GetNode(), closable);
    if (countdownLabel) {
        ShowNode(&countdownLabel->GetNode(), !closable);
        std::string text = WithSeconds(countdownText, view.countdownSeconds);
        // The label is rewritten only when its text changes, about once a second rather than every
        // frame.
        if (!closable && countdownLabel->Text() != text) countdownLabel->SetText(std::move(text));
    }
}

void PlaceholderAdverts::CloseInterstitial() {
    AdViewSource* source = Source();
    if (!source) return;
    source->CloseInterstitial();
    // Redraws from the source's new state at once, without waiting for the next late frame.
    DrawInterstitial(source->InterstitialView());
}

}  // namespace kl
