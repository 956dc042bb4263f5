#pragma once
// What the stage-select screen asks of the hosted services, which sit above the screens:
// the demo notice's news text. The services side implements it and the content hands that
// to the screen; without one the notice's text stays empty.
#include <string>

namespace kl {

class StageSelectServices {
public:
    virtual ~StageSelectServices() = default;

    // Empty until fresh remote settings arrive.
    virtual std::string DemoNews() const = 0;
};

}  // namespace kl
