/*
 * A worker thread sleeps until a request sets a due time, waits it out, then saves; callers and
 * worker share flags under one mutex and signal through one condition variable.
 */
#include "engine/store/BackgroundSaver.h"

#include <utility>

namespace kl {

BackgroundSaver::BackgroundSaver(std::chrono::milliseconds delay, std::function<void()> save)
    : delay_(delay), save_(std::move(save)), thread_([this] { Run(); }) {}

BackgroundSaver::~BackgroundSaver() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void BackgroundSaver::Request() {
    std::lock_guard lock(mutex_);
    if (pending_) return;
    pending_ = true;
    due_ = std::chrono::steady_clock::now() + delay_;
    wake_.notify_all();
}

void BackgroundSaver::WaitUntilIdle() {
    std::unique_lock lock(mutex_);
    wake_.wait(lock, [this] { return stop_ || (!pending_ && !saving_); });
}

void BackgroundSaver::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || pending_; });
        // True only on stop, which drops a pending save; a timeout gives false and goes on to
        // save.
        if (wake_.wait_until(lock, due_, [this] { return stop_; })) return;
        // Cleared before the save, so a request made while it runs earns another.
        pending_ = false;
        saving_ = true;
        lock.unlock();
        save_();
        lock.lock();
        saving_ = false;
        wake_.notify_all();
    }
}

}  // namespace kl
