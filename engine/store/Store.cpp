#include "engine/store/Store.h"

#include "engine/log/Log.h"
#include "engine/store/BackgroundSaver.h"
#include "engine/store/DataDirectory.h"
#include "engine/store/SafeFile.h"

#include <exception>
#include <system_error>
#include <utility>

namespace kl {

Store::Store(std::filesystem::path file, std::chrono::milliseconds saveDelay) : file_(std::move(file)) {
    Load();
    // A file that must not be saved over is said once, by the save on exit.
    saver_ = std::make_unique<BackgroundSaver>(saveDelay, [this] {
        if (mayWrite_ && Unsaved()) Save();
    });
}

Store::~Store() {
    saver_.reset();
    if (Unsaved()) Save();
}

bool Store::Unsaved() const {
    std::lock_guard lock(mutex_);
    return changes_ != saved_;
}

std::filesystem::path Store::DefaultFile() { return DataDirectory() / "store.json"; }

void Store::Load() {
    std::error_code error;
    if (!std::filesystem::exists(file_, error) && !error) return;  // first launch
    DecodedStore decoded;
    try {
        decoded = DecodeStore(ReadWholeFile(file_));
    } catch (const std::exception& e) {
        KeepAside(e.what());
        return;
    }
    values_ = std::move(decoded.values);
    if (!decoded.rejected.empty()) KeepGoodEntries(decoded);
}

// The original stays whole beside the store; the store file itself is rewritten with the
// good entries at once, so the next launch reads it cleanly even after a crash.
void Store::KeepGoodEntries(const DecodedStore& decoded) {
    for (const std::string& entry : decoded.rejected) {
        log::Error("store file {}: {}; the entry is left out", file_.string(), entry);
    }
    try {
        const std::filesystem::path aside = CopyAside(file_);
        log::Error("store file {} has {} bad entries; kept a copy as {} and kept the other {} entries",
                   file_.string(), decoded.rejected.size(), aside.string(), values_.size());
    } catch (const std::exception& e) {
        mayWrite_ = false;
        log::Error("store file {} has bad entries and could not be copied aside ({}); "
                   "will not save over it", file_.string(), e.what());
        return;
    }
    ++changes_;
    Save();
}

void Store::KeepAside(const std::string& reason) {
    values_.clear();
    try {
        const std::filesystem::path aside = MoveAside(file_);
        log::Error("store file {} is unreadable ({}); kept it as {} and started empty",
                   file_.string(), reason, aside.string());
    } catch (const std::exception& e) {
        mayWrite_ = false;
        log::Error("store file {} is unreadable ({}) and could not be kept aside ({}); "
                   "started empty and will not save over it",
                   file_.string(), reason, e.what());
    }
}

bool Store::Save() {
    if (!mayWrite_) {
        log::Error("store not saved: {} is an unreadable file that could not be kept aside",
                   file_.string());
        return false;
    }
    std::lock_guard one(saving_);
    std::string bytes;
    std::uint64_t changes = 0;
    {
        std::lock_guard lock(mutex_);
        bytes = EncodeStore(values_);
        changes = changes_;
    }
    try {
        WriteFileAtomically(file_, bytes);
    } catch (const std::exception& e) {
        log::Error("store not saved to {}: {}", file_.string(), e.what());
        return false;
    }
    std::lock_guard lock(mutex_);
    saved_ = changes;
    return true;
}

void Store::WaitForSave() { saver_->WaitUntilIdle(); }

bool Store::HasKey(const std::string& key) const {
    std::lock_guard lock(mutex_);
    return values_.contains(key);
}

template <class T>
T Store::Get(const std::string& key, T def) const {
    std::lock_guard lock(mutex_);
    const auto found = values_.find(key);
    if (found == values_.end()) return def;
    const T* value = std::get_if<T>(&found->second);
    return value != nullptr ? *value : def;
}

int Store::GetInt(const std::string& key, int def) const { return Get(key, def); }

float Store::GetFloat(const std::string& key, float def) const { return Get(key, def); }

std::string Store::GetString(const std::string& key, std::string def) const {
    return Get(key, std::move(def));
}

void Store::Changed() {
    ++changes_;
    saver_->Request();
}

void Store::Set(const std::string& key, StoreValue value) {
    std::lock_guard lock(mutex_);
    values_.insert_or_assign(key, std::move(value));
    Changed();
}

void Store::SetInt(const std::string& key, int value) { Set(key, value); }

void Store::SetFloat(const std::string& key, float value) { Set(key, value); }

void Store::SetString(const std::string& key, std::string value) { Set(key, std::move(value)); }

void Store::DeleteKey(const std::string& key) {
    std::lock_guard lock(mutex_);
    if (values_.erase(key) > 0) Changed();
}

void Store::DeleteAll() {
    std::lock_guard lock(mutex_);
    if (values_.empty()) return;
    values_.clear();
    Changed();
}

}  // namespace kl
