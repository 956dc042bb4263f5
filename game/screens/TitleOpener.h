#pragma once
// Opens the title, with its fades, on the game's first frame: the start of the game's
// flow until a boot screen comes before the title and opens it itself.
#include "engine/scene/Component.h"

namespace kl {

namespace content {
template <class T>
class Fields;
}

class TitleUI;

class TitleOpener : public Component {
public:
    static void Describe(content::Fields<TitleOpener>& f);

protected:
    void OnFirstFrame() override;

private:
    TitleUI* title = nullptr;
};

}  // namespace kl
