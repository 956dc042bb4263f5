#pragma once
// The game's local key-value store: progress and settings as ints, floats and strings, kept in
// one file in the user's data directory. Used from one thread; it saves itself on a thread of
// its own soon after every change, so a crash or a kill loses at most the last moments.
// File format: one JSON object mapping each key to {"type": "int"|"float"|"string", "value": v};
// a float is written so that it reads back bit for bit, a non-finite one as "nan", "inf" or "-inf".
#include "engine/store/StoreFormat.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>

namespace kl {

class BackgroundSaver;

class Store {
public:
    // How long after a change the store saves itself: changes within it become one save.
    static constexpr std::chrono::milliseconds kSaveDelay{1000};

    // Reads `file` at once. A missing file is an empty store. A file that cannot be read is
    // renamed aside (`file`.broken-<time>), logged, and the store starts empty. A file with
    // some bad entries is copied aside the same way; the bad entries are logged by key and
    // left out, and the good ones are kept and saved at once.
    explicit Store(std::filesystem::path file, std::chrono::milliseconds saveDelay = kSaveDelay);
    // Saves what changed since the last save.
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    // store.json in the user's data directory.
    static std::filesystem::path DefaultFile();

    bool HasKey(const std::string& key) const;
    // Each getter returns `def` when the key is missing or holds a value of another type.
    int GetInt(const std::string& key, int def = 0) const;
    float GetFloat(const std::string& key, float def = 0) const;
    std::string GetString(const std::string& key, std::string def = "") const;

    // A set replaces the key's value and its type.
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, std::string value);
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Replaces the file atomically, now. When it cannot, it logs why and returns false, and
    // the last whole save stays as it was.
    bool Save();
    // Blocks until the save that follows the last change is on disk.
    void WaitForSave();

private:
    void Load();
    void KeepGoodEntries(const DecodedStore& decoded);
    void KeepAside(const std::string& reason);
    void Set(const std::string& key, StoreValue value);
    void Changed();
    bool Unsaved() const;
    template <class T>
    T Get(const std::string& key, T def) const;

    const std::filesystem::path file_;
    // Guards the values and the change counts: the saver's thread reads them too.
    mutable std::mutex mutex_;
    StoreValues values_;
    std::uint64_t changes_ = 0;  // counted up by every change
    std::uint64_t saved_ = 0;    // the count the file on disk holds
    // One save at a time, in the order their values were taken.
    std::mutex saving_;
    // Cleared when an unreadable file could not be renamed aside: a save would overwrite it.
    bool mayWrite_ = true;
    std::unique_ptr<BackgroundSaver> saver_;  // last: its thread uses everything above
};

}  // namespace kl
