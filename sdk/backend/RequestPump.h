#pragma once
// Holds deliveries back until a later frame, the way replies come back over a network.
// A delivery is due `latency` seconds after the first pump that sees it, and runs on the
// first pump that reaches that time: with a latency of 0, on the next pump. It never runs
// inside Post, nor in the pump that is running when it is posted. Counting from a pump
// rather than from a clock reading keeps it right when the caller's clock starts over.
#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

namespace kl {

class RequestPump {
public:
    explicit RequestPump(double latencySeconds = 0.0);

    void SetLatency(double seconds);
    double Latency() const { return latency_; }

    void Post(std::function<void()> delivery);
    void Pump(double unscaledNowSeconds);
    std::size_t Pending() const { return waiting_.size(); }

private:
    struct Waiting {
        std::optional<double> due;  // none until a pump has seen it
        std::function<void()> delivery;
    };
    std::vector<Waiting> TakeDue(double now);

    double latency_;
    std::vector<Waiting> waiting_;
};

}  // namespace kl
