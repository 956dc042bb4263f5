#pragma once
// The web game portal's advertising: banners shown or hidden by their flags at each display
// update, and ad breaks that the portal runs by itself. Main thread only, as in a web page.
#include <functional>
#include <string>

namespace kl {

enum class AdBreakKind { MidGame };

class PortalBanner {
public:
    virtual ~PortalBanner() = default;
    // Flags that the next display update uses.
    virtual void SetVisible(bool visible) = 0;
    virtual void MarkForRefresh() = 0;
};

using PortalBannerError = std::function<void(const std::string& id, const std::string& error)>;

class PortalService {
public:
    virtual ~PortalService() = default;

    // The banner of that identifier, made on first use; it lives as long as the service.
    virtual PortalBanner& Banner(const std::string& id) = 0;
    // Shows or hides every banner by its flag, and renews those marked for refresh.
    virtual void UpdateBannerDisplay() = 0;
    // No completion and no error callback: the portal conducts the break.
    virtual void BeginAdBreak(AdBreakKind kind) = 0;
    virtual void SetBannerErrorListener(PortalBannerError listener) = 0;
};

}  // namespace kl
