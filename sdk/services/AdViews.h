#pragma once
// What the game draws for the local advertising services, which have no screen of their
// own: the banner in the band the in-game layout leaves at the bottom, and the full-screen
// interstitial with its close button. Each service describes its views (AdViewSource); the
// game's user interface draws them from the game's own art, labelled as adverts.
#include <string>
#include <vector>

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

// A service whose adverts the game draws. Main thread only.
class AdViewSource {
public:
    virtual ~AdViewSource() = default;
    // The banners loaded and not removed, in the order they were made.
    virtual std::vector<BannerViewState> ShownBanners() const = 0;
    virtual const InterstitialViewState& InterstitialView() const = 0;
    // The interstitial's close button: refused (false) until its countdown is over.
    virtual bool CloseInterstitial() = 0;
};

}  // namespace kl
