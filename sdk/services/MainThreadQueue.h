#pragma once
// Hands work from any thread to the main thread: Post may be called from any thread, and
// Drain, called on the main thread once a frame, runs what was posted, in post order.
// Work posted while Drain runs waits for the next Drain.
#include <functional>
#include <mutex>
#include <vector>

namespace kl {

class MainThreadQueue {
public:
    void Post(std::function<void()> work);
    void Drain();
    bool Empty() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> posted_;
};

}  // namespace kl
