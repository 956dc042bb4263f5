/*
 * Keeps one banner per identifier and settles all of them together in UpdateBannerDisplay. Flags
 * set on a banner have no effect until that pass, which draws against the failure rate, tells the
 * listener of a failure and sets what ShownBanners reports. Ad breaks go straight to the
 * interstitial screen and share no state with the banners.
 */
#include "sdk/services/LocalPortalService.h"

#include <utility>

namespace kl {

class LocalPortalService::LocalBanner final : public PortalBanner {
public:
    explicit LocalBanner(std::string id) { view.unitId = std::move(id); }
    void SetVisible(bool value) override { visible = value; }
    void MarkForRefresh() override { refresh = true; }

    BannerViewState view;
    bool visible = false;
    bool refresh = false;
    bool shown = false;
};

LocalPortalService::LocalPortalService(const LocalServicesSettings& settings, unsigned seed)
    : failureRate_(settings.adFailureRate), random_(seed), screen_(settings.interstitialCountdownSeconds) {}

LocalPortalService::~LocalPortalService() = default;

PortalBanner& LocalPortalService::Banner(const std::string& id) {
    // Indexing inserts a null pointer for a new identifier; filling it at once is what lets the
    // loops below dereference every entry.
    auto& banner = banners_[id];
    if (!banner) banner = std::make_unique<LocalBanner>(id);
    return *banner;
}

void LocalPortalService::UpdateBannerDisplay() {
    for (auto& [id, banner] : banners_) {
        bool renew = banner->visible && (banner->refresh || !banner->shown);
        // The mark is spent even on a hidden banner. Nothing is lost, because hiding clears shown
        // and the next showing renews anyway.
        banner->refresh = false;
        if (!banner->visible) {
            banner->shown = false;
            continue;
        }
        if (!renew) continue;
        // The draw lies in [0, 1), so rate 0 never fails and rate 1 always does. A failed banner
        // stays unshown and is tried again at the next update without a new mark.
        if (std::uniform_real_distribution<double>(0.0, 1.0)(random_) < failureRate_) {
            banner->shown = false;
            if (listener_) listener_(id, "no advert to fill the banner");
            continue;
        }
        banner->shown = true;
        ++banner->view.renewals;
    }
}

void LocalPortalService::BeginAdBreak(AdBreakKind) {
    ++adBreaks_;
    screen_.Show({});
}

const InterstitialViewState& LocalPortalService::InterstitialView() const { return screen_.View(); }

bool LocalPortalService::CloseInterstitial() { return screen_.Close(); }

std::vector<BannerViewState> LocalPortalService::ShownBanners() const {
    std::vector<BannerViewState> shown;
    for (const auto& [id, banner] : banners_) {
        if (banner->shown) shown.push_back(banner->view);
    }
    return shown;
}

}  // namespace kl
