/*
 * Drives the portal's bottom banner and ad breaks from screen events. The first frame finds the
 * banner, hides it and only then binds the handlers, so they can use `bottomBanner_` without a
 * null check. Each change to the banner is followed by UpdateBannerDisplay on the portal.
 */
#include "game/services/WebAdManager.h"

#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "game/online/GameServices.h"

#include <stdexcept>

namespace kl {

namespace {
constexpr const char* kName = "WebAdManager";
}  // namespace

// Throws when there is no portal; OnFirstFrame tests the pointer itself first, because there a
// missing portal is an ordinary case.
PortalService& WebAdManager::Portal() const {
    PortalService* portal = GetScene().GetServices().Game().portal;
    if (!portal) throw std::runtime_error("the hosted services offer no portal service");
    return *portal;
}

void WebAdManager::OnFirstFrame() {
    if (!GetScene().GetServices().Game().portal) {
        // The scene carries both adapters; the settings chose the other one.
        log::Info("{}: the hosted services offer no web portal; this adapter stays idle", kName);
        SetEnabled(false);
        return;
    }
    PortalService& portal = Portal();
    bottomBanner_ = &portal.Banner(kBottomBannerId);
    bottomBanner_->SetVisible(false);
    portal.UpdateBannerDisplay();
    // The portal may keep this listener longer than the component lives, so the life token is
    // tested before `this` is used.
    portal.SetBannerErrorListener([life = LifeToken(), this](const std::string& id, const std::string& error) {
        if (!life.expired()) BannerError(id, error);
    });
    BindAdScreenEvents(kName, ScreenEvents(),
                       AdScreenHandlers{Bind(this, &WebAdManager::ClearBanner), Bind(this, &WebAdManager::RequestBanner),
                                        Bind(this, &WebAdManager::RefreshAtStageEntry),
                                        Bind(this, &WebAdManager::RequestInterstitial)});
}

void WebAdManager::RequestBanner() {
    bottomBanner_->SetVisible(true);
    Portal().UpdateBannerDisplay();
}

void WebAdManager::ClearBanner() {
    bottomBanner_->SetVisible(false);
    Portal().UpdateBannerDisplay();
}

// The argument is ignored: whichever stage is entered, the same banner is renewed.
void WebAdManager::RefreshBanner(std::int64_t) {
    bottomBanner_->MarkForRefresh();
    Portal().UpdateBannerDisplay();
}

// With the threshold at 3, the first two requests only raise the count to 1 and 2; the third sets
// it back to 0 and begins the break, so the next comes at the sixth.
void WebAdManager::RequestInterstitial() {
    interstitialRequestTimes_ += 1;
    if (interstitialRequestTimes_ >= interstitialRequestTimeThreshold_) {
        interstitialRequestTimes_ = 0;
        Portal().BeginAdBreak(AdBreakKind::MidGame);
    }
}

void WebAdManager::BannerError(const std::string& id, const std::string& error) {
    log::Info("Banner error for id {}: {}", id, error);
}

}  // namespace kl
