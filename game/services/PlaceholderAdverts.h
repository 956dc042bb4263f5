#pragma once
// Draws the adverts of the local advertising services, which have no screen of their own,
// as nodes of the game's user interface: the banner in the band at the bottom of the canvas
// that the in-game layout leaves for it, and the interstitial over everything, whose close
// button appears once its countdown is over. The content makes both from the game's own art
// and labels them as adverts; this component only shows, sizes and hides them, each frame
// after the services have been pumped, so the picture is never a frame behind.
//
// The interstitial's node carries a blocking screen group and a full-canvas picture above
// every screen (the video overlay included), so while it is up no press reaches anything
// below it. Without hosted services, or with a service that draws its own adverts, both
// views stay hidden.
#include "engine/scene/Component.h"

#include <string>

namespace kl {

namespace content {
template <class T>
class Fields;
}

class AdViewSource;
class Button;
class Label;
class RectTransform;
struct BannerViewState;
struct InterstitialViewState;

class PlaceholderAdverts : public Component {
public:
    static void Describe(content::Fields<PlaceholderAdverts>& f);

    // "{0}" in it is the whole seconds left.
    static constexpr const char* kDefaultCountdownText = "Close in {0}";

    bool BannerShown() const;
    bool InterstitialShown() const;

protected:
    void OnFirstFrame() override;
    void OnLateFrame() override;

private:
    AdViewSource* Source() const;
    void DrawBanner(const BannerViewState& banner);
    void HideBanner();
    void DrawInterstitial(const InterstitialViewState& interstitial);
    void CloseInterstitial();

    RectTransform* banner = nullptr;  // required: bottom-anchored; its size is the banner's
    Node* interstitial = nullptr;     // required
    Label* countdownLabel = nullptr;  // shown while the close button is not
    Button* closeButton = nullptr;    // required
    std::string countdownText = kDefaultCountdownText;
};

}  // namespace kl
