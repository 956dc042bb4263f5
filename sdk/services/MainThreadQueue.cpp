/*
 * Swaps the posted work out under the lock and runs it after release, so work can call Post
 * without deadlocking on the mutex.
 */
#include "sdk/services/MainThreadQueue.h"

#include <utility>

namespace kl {

void MainThreadQueue::Post(std::function<void()> work) {
    std::lock_guard lock(mutex_);
    posted_.push_back(std::move(work));
}

void MainThreadQueue::Drain() {
    std::vector<std::function<void()>> due;
    {
        std::lock_guard lock(mutex_);
        due.swap(posted_);
    }
    for (auto& work : due) work();
}

bool MainThreadQueue::Empty() const {
    std::lock_guard lock(mutex_);
    return posted_.empty();
}

}  // namespace kl
