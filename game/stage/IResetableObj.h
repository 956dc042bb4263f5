#pragma once
// An object of a stage that a stage reset puts back the way it began (moving plates and
// spikes). The reset reaches every active one under the stage's environment root.
namespace kl {

class IResetableObj {
public:
    virtual ~IResetableObj() = default;
    virtual void ResetState() = 0;
};

}  // namespace kl
