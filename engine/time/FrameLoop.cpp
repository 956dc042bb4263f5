#include "engine/time/FrameLoop.h"

#include <algorithm>

namespace kl {

struct Tick::Subscription::Entries {
    struct Entry {
        std::uint64_t id;
        std::function<void()> work;
    };
    std::vector<Entry> list;
    std::uint64_t nextId = 1;

    void Remove(std::uint64_t id) {
        std::erase_if(list, [id](const Entry& e) { return e.id == id; });
    }
    bool Has(std::uint64_t id) const {
        return std::any_of(list.begin(), list.end(), [id](const Entry& e) { return e.id == id; });
    }
};

Tick::Subscription& Tick::Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        Reset();
        entries_ = std::move(other.entries_);
        id_ = other.id_;
        other.entries_.reset();
    }
    return *this;
}

void Tick::Subscription::Reset() {
    if (auto entries = entries_.lock()) entries->Remove(id_);
    entries_.reset();
}

Tick::Tick() : entries_(std::make_shared<Subscription::Entries>()) {}

Tick::~Tick() = default;

Tick::Subscription Tick::Add(std::function<void()> work) {
    std::uint64_t id = entries_->nextId++;
    entries_->list.push_back({id, std::move(work)});
    return Subscription(entries_, id);
}

void Tick::Run() {
    // Over a snapshot, so work may add or remove entries as it runs.
    auto snapshot = entries_->list;
    for (auto& entry : snapshot)
        if (entries_->Has(entry.id)) entry.work();
}

std::size_t Tick::Count() const { return entries_->list.size(); }

}  // namespace kl
