#pragma once
// Parsing the JSON files the game reads (store, content, stages, settings) with a limit on
// how deeply they nest. Writing a value back as text, comparing values and walking a tree
// all recurse once per level, so a hostile file nested tens of thousands of levels deep
// would overflow the stack; no file of the game comes near the limit.
#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>

namespace kl {

inline constexpr int kMaxJsonDepth = 256;

// Thrown when a document nests arrays and objects deeper than the limit.
class JsonTooDeep : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// nlohmann::json::parse, refusing (JsonTooDeep: "nested deeper than 256 levels") a document
// nested deeper than `maxDepth`. Other faults throw nlohmann's parse errors as before.
nlohmann::json ParseJsonWithinDepth(const std::string& text, int maxDepth = kMaxJsonDepth);

}  // namespace kl
