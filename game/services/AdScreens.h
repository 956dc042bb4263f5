#pragma once
// What both advertising adapters hold: the four screens whose events they listen to, set by
// the content, or the events themselves set by code in their place (tests, tools). The
// adapters use only the screens' events (AdScreenEvents.h).
#include "engine/scene/Component.h"
#include "game/services/AdScreenEvents.h"

#include <optional>

namespace kl {

namespace content {
template <class T>
class Fields;
}

class TitleUI;
class StageSelectUI;
class MainGameUI;
class ResultUI;

class AdScreens : public Component {
public:
    static void Describe(content::Fields<AdScreens>& f);

    // In place of the screens' own events; set before the first frame.
    void SetScreenEvents(const AdScreenEvents& events) { events_ = events; }

protected:
    // The events set by code, or else those of the screens the content set (one whose
    // screen is missing is left unset).
    AdScreenEvents ScreenEvents() const;

private:
    TitleUI* titleUI = nullptr;
    StageSelectUI* stageSelectUI = nullptr;
    MainGameUI* mainGameUI = nullptr;
    ResultUI* resultUI = nullptr;
    std::optional<AdScreenEvents> events_;
};

}  // namespace kl
