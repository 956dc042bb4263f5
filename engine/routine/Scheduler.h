#pragma once
// Owns every running routine and every task that waits, and resumes them once a frame.
// One scheduler is current at a time: the waits find the clock and the parking place
// through it, so a wait reads as a plain call inside any routine or task.
#include "engine/routine/Routine.h"
#include "engine/time/Clock.h"

#include <memory>
#include <string>
#include <vector>

namespace kl {

// The text of a fault caught in a routine or a task, for its log line.
std::string DescribeFault(const std::exception_ptr& fault);

class Scheduler {
public:
    explicit Scheduler(const Clock& clock);
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    static Scheduler& Current();
    const Clock& GetClock() const { return clock_; }

    // Starts `routine` for an owner whose lifetime `owner` tracks; runs it to its first wait.
    RoutineHandle Start(Routine routine, std::weak_ptr<const void> owner, std::string ownerName);
    // Ends the routine where it waits; does nothing when it has ended already.
    void Stop(RoutineHandle handle);
    bool IsRunning(RoutineHandle handle) const;
    std::size_t RunningCount() const;

    // Parks a task's coroutine until `ready` holds.
    void Park(std::coroutine_handle<> task, WaitCondition ready);

    // The frame's routine phase: resumes, in start order, every routine and task whose
    // wait is over, and drops the routines of owners that are gone.
    void Resume();

private:
    struct Entry {
        std::uint64_t id;
        std::coroutine_handle<Routine::promise_type> handle;
        std::weak_ptr<const void> owner;
        std::string ownerName;
    };
    struct ParkedTask {
        std::coroutine_handle<> handle;
        WaitCondition ready;
    };

    // Runs the routine until its next wait; ends it when it finishes or faults.
    void Step(std::uint64_t id);
    // Tests the routine's wait; a condition that throws ends the routine as a fault would.
    bool WaitIsOver(const Entry& entry);
    void EndByFault(const Entry& entry, const std::exception_ptr& fault);
    Entry* Find(std::uint64_t id);
    void Remove(std::uint64_t id);

    const Clock& clock_;
    Scheduler* previous_ = nullptr;
    std::uint64_t nextId_ = 1;
    std::vector<Entry> routines_;
    std::vector<ParkedTask> tasks_;
};

}  // namespace kl
