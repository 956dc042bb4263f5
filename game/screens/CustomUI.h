#pragma once
// The base of every screen: one screen group that holds the whole screen, shown and hidden
// only through that group (the screen's node stays active, so its per-frame work and its
// routines go on while it is hidden).
//
//   Open():  raise OnOpen, then alpha 1, interactable, blocking the pointer
//   Close(): raise OnClose, then alpha 0, not interactable, letting the pointer through
//
// Neither looks at the current state, and both take effect at once; a fade is a
// subclass's own work around them. Listeners run before the group changes, so they see it
// as it was. The creation step opens the screen when `visibleOnAwake` is set and closes it
// otherwise, through the overridable Open and Close.
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"

namespace kl {

namespace content {
template <class T>
class Fields;
}

class ScreenGroup;

class CustomUI : public Component {
public:
    static void Describe(content::Fields<CustomUI>& f);

    Event<> OnOpen;
    Event<> OnClose;

    virtual void Open();
    virtual void Close();

    ScreenGroup* Group() const { return canvasGroup; }

protected:
    void OnCreate() override;
    void OnFirstFrame() override {}

    ScreenGroup* canvasGroup = nullptr;  // required
    bool visibleOnAwake = false;
};

}  // namespace kl
