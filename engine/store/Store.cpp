/*
 * Holds the whole store in memory as a map and touches the disk only to load, to save and to set a
 * bad file aside. The constructor loads at once, and getters and setters then work on the map
 * alone. Setters and deletes mark it changed, and Save writes the full map and clears the mark.
 * KeepAside clears `mayWrite_` when a bad file cannot be moved, which makes every later Save
 * refuse.
 */
#include "engine/store/Store.h"

#include "engine/log/Log.h"
#include "engine/store/DataDirectory.h"
#include "engine/store/SafeFile.h"

#include <exception>
#include <system_error>
#include <utility>

namespace kl {

Store::Store(std::filesystem::path file) : file_(std::move(file)) { Load(); }

Store::~Store() {
    if (changed_) Save();
}

std::filesystem::path Store::DefaultFile() { return DataDirectory() / "store.json"; }

void Store::Load() {
    std::error_code error;
    // A check that itself fails is not taken for a first launch: the read goes ahead, and if that
    // throws too, the file goes through KeepAside instead of being overwritten by a later save.
    if (!std::filesystem::exists(file_, error) && !error) return;  // first launch
    try {
        values_ = DecodeStore(ReadWholeFile(file_));
    } catch (const std::exception& e) {
        KeepAside(e.what());
    }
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
    try {
        WriteFileAtomically(file_, EncodeStore(values_));
    } catch (const std::exception& e) {
        log::Error("store not saved to {}: {}", file_.string(), e.what());
        return false;
    }
    // Reached only after the write succeeded, so values from a failed save still count as changed
    // and the destructor tries them again.
    changed_ = false;
    return true;
}

bool Store::HasKey(const std::string& key) const { return values_.contains(key); }

template <class T>
T Store::Get(const std::string& key, T def) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return def;
    // The match is on the exact type, with no conversion: after SetInt(key, 3), GetFloat(key)
    // returns `def`, not 3.0.
    const T* value = std::get_if<T>(&found->second);
    return value != nullptr ? *value : def;
}

int Store::GetInt(const std::string& key, int def) const { return Get(key, def); }

float Store::GetFloat(const std::string& key, float def) const { return Get(key, def); }

std::string Store::GetString(const std::string& key, std::string def) const {
    return Get(key, std::move(def));
}

void Store::Set(const std::string& key, StoreValue value) {
    values_.insert_or_assign(key, std::move(value));
    changed_ = true;
}

void Store::SetInt(const std::string& key, int value) { Set(key, value); }

void Store::SetFloat(const std::string& key, float value) { Set(key, value); }

void Store::SetString(const std::string& key, std::string value) { Set(key, std::move(value)); }

void Store::DeleteKey(const std::string& key) {
    if (values_.erase(key) > 0) changed_ = true;
}

void Store::DeleteAll() {
    if (values_.empty()) return;
    values_.clear();
    changed_ = true;
}

}  // namespace kl
