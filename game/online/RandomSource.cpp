/*
 * Draws uniformly from a half-open range, answering an empty or reversed one with its lower bound.
 */
#include "game/online/RandomSource.h"

namespace kl {

int SystemRandomSource::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // The distribution includes both its bounds, hence the minus one: Range(0, 3) draws 0, 1 or 2.
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(engine_);
}

}  // namespace kl
