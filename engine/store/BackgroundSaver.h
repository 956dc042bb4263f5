#pragma once
// Runs a save on a thread of its own a short while after it is asked for, so that writes
// that come close together become one save and no frame waits for the disk.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace kl {

class BackgroundSaver {
public:
    BackgroundSaver(std::chrono::milliseconds delay, std::function<void()> save);
    // Stops the thread; a save asked for and not yet begun is not run (the owner saves what
    // is left itself).
    ~BackgroundSaver();
    BackgroundSaver(const BackgroundSaver&) = delete;
    BackgroundSaver& operator=(const BackgroundSaver&) = delete;

    // A save `delay` after the first request since the last save began; requests until then
    // join it. Cheap enough for every write.
    void Request();
    // Blocks until no save is asked for or running.
    void WaitUntilIdle();

private:
    void Run();

    const std::chrono::milliseconds delay_;
    const std::function<void()> save_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool pending_ = false;
    bool saving_ = false;
    bool stop_ = false;
    std::chrono::steady_clock::time_point due_;
    std::thread thread_;  // last: it starts once everything above is ready
};

}  // namespace kl
