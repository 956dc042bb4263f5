#include "sdk/backend/RequestPump.h"

#include <algorithm>
#include <utility>

namespace kl {

RequestPump::RequestPump(double latencySeconds) : latency_(std::max(0.0, latencySeconds)) {}

void RequestPump::SetLatency(double seconds) { latency_ = std::max(0.0, seconds); }

void RequestPump::Post(std::function<void()> delivery) {
    waiting_.push_back({std::nullopt, std::move(delivery)});
}

void RequestPump::Pump(double unscaledNowSeconds) {
    // Take the due ones out first: what they post while running waits for the next pump.
    for (auto& waiting : TakeDue(unscaledNowSeconds)) waiting.delivery();
}

std::vector<RequestPump::Waiting> RequestPump::TakeDue(double now) {
    std::vector<Waiting> due;
    std::vector<Waiting> later;
    for (auto& waiting : waiting_) {
        if (!waiting.due) waiting.due = now + latency_;
        (*waiting.due <= now ? due : later).push_back(std::move(waiting));
    }
    waiting_ = std::move(later);
    // Post order among equal due times; a shorter latency set later may overtake.
    std::stable_sort(due.begin(), due.end(),
                     [](const Waiting& a, const Waiting& b) { return *a.due < *b.due; });
    return due;
}

}  // namespace kl
