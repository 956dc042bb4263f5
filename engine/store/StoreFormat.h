#pragma once
// The store's values and the text of the store file (its format is described in Store.h).
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace kl {

using StoreValue = std::variant<int, float, std::string>;
using StoreValues = std::map<std::string, StoreValue>;

std::string EncodeStore(const StoreValues& values);

struct DecodedStore {
    StoreValues values;  // every entry that reads as its type says
    // One line per entry left out, naming its key: an unknown type, or a value that does not
    // fit its type.
    std::vector<std::string> rejected;
};

// Throws an exception saying what is wrong when the file as a whole cannot be read: bad
// JSON, nested too deeply, or not an object. A bad entry leaves out that entry only.
DecodedStore DecodeStore(const std::string& text);

}  // namespace kl
