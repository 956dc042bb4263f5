#pragma once
// The store's values and the text of the store file (its format is described in Store.h).
#include <map>
#include <string>
#include <variant>

namespace kl {

using StoreValue = std::variant<int, float, std::string>;
using StoreValues = std::map<std::string, StoreValue>;

std::string EncodeStore(const StoreValues& values);

// Throws an exception saying what is wrong: bad JSON, the wrong shape, an unknown type, or
// a value that does not fit its type. One bad entry rejects the whole file.
StoreValues DecodeStore(const std::string& text);

}  // namespace kl
