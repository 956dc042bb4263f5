#pragma once
// What the in-game screen asks of the hosted services, which sit above the screens: the
// news text for its info panel and the review prompt of its comment button. The services
// side implements it (game/services/InGameServicesLink.h) and the content hands that to
// the screen; a screen without one shows no news and its review question leads nowhere.
#include "engine/routine/Routine.h"
#include "sdk/services/ReviewClient.h"

#include <string>

namespace kl {

class InGameServices {
public:
    virtual ~InGameServices() = default;

    // The remote news text; empty until fresh remote settings arrive.
    virtual std::string NewsInConfig() const = 0;
    // The app-store review client; null when there is none.
    virtual ReviewClient* ReviewManager() = 0;
    // The review routine (request a review flow, then launch it), to start on the screen.
    virtual Routine PopInGameComment(ReviewClient& reviewManager) = 0;
};

}  // namespace kl
