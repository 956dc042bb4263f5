/*
 * Keeps started routines in a list in start order and names them by id. Start and Resume both go
 * through Step, which runs a coroutine to its next suspension and then removes it if it finished
 * or faulted. Code inside a routine can change the list, so entries are looked up again after a
 * resume. Parked tasks sit in a second list that holds just a handle and a condition for each.
 */
#include "engine/routine/Scheduler.h"

#include "engine/log/Log.h"

#include <algorithm>
#include <stdexcept>

namespace kl {

namespace {
// Each scheduler puts its predecessor back here when destroyed, so nested ones must go in reverse
// order of creation.
Scheduler* current = nullptr;
}  // namespace

std::string DescribeFault(const std::exception_ptr& fault) {
    try {
        std::rethrow_exception(fault);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown fault";
    }
}

Scheduler::Scheduler(const Clock& clock) : clock_(clock), previous_(current) { current = this; }

Scheduler::~Scheduler() {
    for (auto& entry : routines_) entry.handle.destroy();
    for (auto& task : tasks_) task.handle.destroy();
    current = previous_;
}

Scheduler& Scheduler::Current() {
    if (current == nullptr) throw std::logic_error("no routine scheduler is running");
    return *current;
}

RoutineHandle Scheduler::Start(Routine routine, std::weak_ptr<const void> owner,
                               std::string ownerName) {
    std::uint64_t id = nextId_++;
    // Step finds the routine by id, so it must be listed first. A routine that never waits has
    // already been removed when its handle is returned.
    routines_.push_back({id, routine.Release(), std::move(owner), std::move(ownerName)});
    Step(id);
    return {id};
}

Scheduler::Entry* Scheduler::Find(std::uint64_t id) {
    auto it = std::find_if(routines_.begin(), routines_.end(),
                           [id](const Entry& e) { return e.id == id; });
    return it == routines_.end() ? nullptr : &*it;
}

void Scheduler::Remove(std::uint64_t id) {
    Entry* entry = Find(id);
    if (entry == nullptr) return;
    // The handle is copied out and the entry erased before the frame is destroyed, so destructors
    // in the frame that call back here no longer find this routine.
    auto handle = entry->handle;
    routines_.erase(routines_.begin() + (entry - routines_.data()));
    handle.destroy();
}

void Scheduler::Step(std::uint64_t id) {
    Entry* entry = Find(id);
    if (entry == nullptr) return;
    auto handle = entry->handle;
    // Cleared before the resume because Stop reads `waiting` to tell a running routine from a
    // parked one; the next wait sets both fields again.
    handle.promise().waiting = false;
    handle.promise().ready = nullptr;
    handle.resume();
    // The routine may have started or stopped others: look it up again.
    entry = Find(id);
    if (entry == nullptr) return;
    if (handle.promise().fault) {
        EndByFault(*entry, handle.promise().fault);
    } else if (handle.done()) {
        Remove(id);
    }
}

void Scheduler::EndByFault(const Entry& entry, const std::exception_ptr& fault) {
    // The log line comes before Remove, which erases the entry this reference points at.
    log::Error("routine of {} ended by a fault: {}", entry.ownerName, DescribeFault(fault));
    Remove(entry.id);
}

bool Scheduler::WaitIsOver(const Entry& entry) {
    auto& promise = entry.handle.promise();
    if (!promise.waiting || !promise.ready) return false;
    try {
        return promise.ready();
    } catch (...) {
        // The condition is part of the routine: its fault ends the routine, not the frame.
        EndByFault(entry, std::current_exception());
        // The entry is gone by now, and false keeps Resume from stepping it.
        return false;
    }
}

void Scheduler::Stop(RoutineHandle handle) {
    // A routine that stops itself is ended once it next suspends.
    Entry* entry = Find(handle.id);
    if (entry == nullptr) return;
    // Destroying a coroutine while it executes is undefined, so a running routine just loses its
    // owner: IsRunning turns false at once, and a later Resume removes it unless it finishes
    // first.
    if (!entry->handle.promise().waiting) {
        entry->owner.reset();
        return;
    }
    Remove(handle.id);
}

bool Scheduler::IsRunning(RoutineHandle handle) const {
    return std::any_of(routines_.begin(), routines_.end(), [&](const Entry& e) {
        return e.id == handle.id && !e.owner.expired();
    });
}

std::size_t Scheduler::RunningCount() const {
    return std::count_if(routines_.begin(), routines_.end(),
                         [](const Entry& e) { return !e.owner.expired(); });
}

void Scheduler::Park(std::coroutine_handle<> task, WaitCondition ready) {
    tasks_.push_back({task, std::move(ready)});
}

void Scheduler::Resume() {
    // Ids are copied because a step may add or erase entries. A routine started during this pass
    // has its wait tested from the next pass on.
    std::vector<std::uint64_t> ids;
    ids.reserve(routines_.size());
    for (auto& entry : routines_) ids.push_back(entry.id);
    for (auto id : ids) {
        Entry* entry = Find(id);
        if (entry == nullptr) continue;
        // Tested before the wait, so a condition that uses the owner is not called after the owner
        // has gone.
        if (entry->owner.expired()) {
            Remove(id);
            continue;
        }
        if (WaitIsOver(*entry)) Step(id);
    }
    // Tasks parked while this pass runs wait for the next one.
    std::vector<ParkedTask> parked;
    parked.swap(tasks_);
    for (std::size_t i = 0; i < parked.size(); ++i) {
        if (parked[i].ready()) {
            parked[i].handle.resume();
        } else {
            tasks_.push_back(std::move(parked[i]));
        }
    }
}

}  // namespace kl
