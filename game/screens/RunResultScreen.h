#pragma once
// The screen that shows how a run ended, as the stage flow opens it after every run with
// the stage, whether it was cleared and the in-game timer's seconds.
namespace kl {

class RunResultScreen {
public:
    virtual ~RunResultScreen() = default;

    virtual void Open(int stage, bool success, float time) = 0;
};

}  // namespace kl
