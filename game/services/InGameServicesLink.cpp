/*
 * Answers the in-game screen's requests by looking up the analytics manager and the hosted
 * services at each call, with a fallback for when either is absent.
 */
#include "game/services/InGameServicesLink.h"

#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"
#include "game/online/GameServices.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/ReviewPrompt.h"
#include "game/services/ServiceSet.h"
#include "sdk/services/LocalReviewClient.h"

namespace kl {

std::string InGameServicesLink::NewsInConfig() const {
    AnalyticsManager* analytics = AnalyticsManager::Instance();
    return analytics != nullptr ? analytics->NewsInConfig() : std::string();
}

// The hosted client wins whenever it is there; the local one is made on first need and then kept.
ReviewClient* InGameServicesLink::ReviewManager() {
    const Services& services = GetScene().GetServices();
    if (services.game != nullptr && services.game->hosted != nullptr) return &services.game->hosted->review;
    if (!localReview_) localReview_ = std::make_unique<LocalReviewClient>();
    return localReview_.get();
}

// The `kl::` is needed: unqualified, the name would find this member and call itself.
Routine InGameServicesLink::PopInGameComment(ReviewClient& reviewManager) { return kl::PopInGameComment(reviewManager); }

void InGameServicesLink::OnFrame() {
    // Only the fallback is pumped here; HostedServices pumps its own client.
    if (localReview_) localReview_->Pump(GetScene().GetServices().clock.UnscaledTime());
}

}  // namespace kl
