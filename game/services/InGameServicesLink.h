#pragma once
// The hosted services as the in-game screen sees them (game/screens/InGameServices.h): the
// news of the latest remote settings from AnalyticsManager, and the review client of the
// hosted services with the review routine. Where the hosted services have not joined the
// scene, it keeps a local review client of its own, pumped on unscaled time, which tells
// the routine that no review flow is available here.
#include "engine/scene/Component.h"
#include "game/screens/InGameServices.h"

#include <memory>

namespace kl {

class InGameServicesLink : public Component, public InGameServices {
public:
    std::string NewsInConfig() const override;
    ReviewClient* ReviewManager() override;
    Routine PopInGameComment(ReviewClient& reviewManager) override;

protected:
    void OnFrame() override;

private:
    std::unique_ptr<ReviewClient> localReview_;
};

}  // namespace kl
