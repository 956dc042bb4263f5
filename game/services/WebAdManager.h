#pragma once
// The web portal's advertising adapter, the twin of AdController on the portal's service.
// Its first frame hides the portal's bottom banner. It is bound to the same screen events
// as AdController where they mean the same: the stage-select screen opening shows the
// banner, the title opening or the last stage's ending video hides it, each stage entry
// renews it, and the result screen's buttons ask for an ad break, which begins at every
// third request. Banner errors are the portal's banner-error listener, logged.
//
// Needs the portal service of the hosted services (idle without it: the settings chose the
// mobile adapter).
#include "game/services/AdScreens.h"
#include "sdk/services/PortalService.h"

#include <cstdint>
#include <string>

namespace kl {

class WebAdManager : public AdScreens {
public:
    static constexpr const char* kBottomBannerId = "kitline-bottom-banner";

    int InterstitialRequestTimes() const { return interstitialRequestTimes_; }

    void BannerError(const std::string& id, const std::string& error);

protected:
    void OnFirstFrame() override;

private:
    void RequestBanner();
    void ClearBanner();
    void RequestInterstitial();
    void RefreshBanner(std::int64_t ignored);
    void RefreshAtStageEntry(int stageIndex) { RefreshBanner(stageIndex); }

    PortalService& Portal() const;

    PortalBanner* bottomBanner_ = nullptr;
    int interstitialRequestTimes_ = 0;
    int interstitialRequestTimeThreshold_ = 3;
};

}  // namespace kl
