#pragma once
// What the game draws for the local advertising services, which have no screen of their
// own: the banner in the band the in-game layout leaves at the bottom, and the full-screen
// interstitial with its close button. Each service describes its views; a painter of the
// game's UI draws them from the game's own art, labelled as adverts.
#include <string>

namespace kl {

struct AdSize {
    int width = 0;
    int height = 0;
};

enum class AdPosition { Bottom };

struct BannerViewState {
    std::string unitId;
    AdSize size;
    AdPosition position = AdPosition::Bottom;
    int renewals = 0;  // how often the banner has been renewed: a painter may change its art
};

struct InterstitialViewState {
    bool showing = false;
    double countdownSeconds = 0;  // until the close button may be pressed
    bool CloseEnabled() const { return showing && countdownSeconds <= 0; }
};

class AdPainter {
public:
    virtual ~AdPainter() = default;
    virtual void DrawBanner(const BannerViewState& banner) = 0;
    virtual void DrawInterstitial(const InterstitialViewState& interstitial) = 0;
};

}  // namespace kl
