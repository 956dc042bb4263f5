#pragma once
// The game's local key-value store: progress and settings as ints, floats and strings, kept in
// one file in the user's data directory. Main thread only.
// File format: one JSON object mapping each key to {"type": "int"|"float"|"string", "value": v};
// a float is written so that it reads back bit for bit, a non-finite one as "nan", "inf" or "-inf".
#include "engine/store/StoreFormat.h"

#include <filesystem>
#include <string>

namespace kl {

class Store {
public:
    // Reads `file` at once. A missing file is an empty store. A file that cannot be read is
    // renamed aside (`file`.broken-<time>), logged, and the store starts empty.
    explicit Store(std::filesystem::path file);
    // Saves when anything changed since the last save: the game writes some keys and leaves
    // the saving to the next explicit save or to an orderly exit.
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

    // Replaces the file atomically. When it cannot, it logs why and returns false, and the
    // last whole save stays as it was.
    bool Save();

private:
    void Load();
    void KeepAside(const std::string& reason);
    void Set(const std::string& key, StoreValue value);
    template <class T>
    T Get(const std::string& key, T def) const;

    std::filesystem::path file_;
    StoreValues values_;
    bool changed_ = false;
    // Cleared when an unreadable file could not be renamed aside: a save would overwrite it.
    bool mayWrite_ = true;
};

}  // namespace kl
