#pragma once
// The in-game screen's review routine: asks the review client for a review flow and, when
// it gives one, launches it. A failure of either is logged by the client's name of its error
// code; nothing is shown to the player and nothing is retried.
#include "engine/routine/Routine.h"
#include "sdk/services/ReviewClient.h"

namespace kl {

// Start it on the screen that asks, so that it ends with that screen.
Routine PopInGameComment(ReviewClient& reviewManager);

}  // namespace kl
