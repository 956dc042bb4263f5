#pragma once
// Random integers for the game, behind an interface so that tests can choose the draws.
#include <random>

namespace kl {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    // A number from `minInclusive` up to, not including, `maxExclusive`.
    virtual int Range(int minInclusive, int maxExclusive) = 0;
};

// Seeded once from the system's entropy.
class SystemRandomSource final : public RandomSource {
public:
    SystemRandomSource() : engine_(std::random_device{}()) {}
    int Range(int minInclusive, int maxExclusive) override;

private:
    std::mt19937 engine_;
};

}  // namespace kl
