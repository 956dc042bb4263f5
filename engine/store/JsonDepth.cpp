#include "engine/store/JsonDepth.h"

namespace kl {

nlohmann::json ParseJsonWithinDepth(const std::string& text, int maxDepth) {
    using nlohmann::json;
    // The parser itself keeps its levels on the heap; `depth` counts the containers around
    // the one that starts.
    auto limit = [maxDepth](int depth, json::parse_event_t event, json&) {
        const bool opens = event == json::parse_event_t::object_start || event == json::parse_event_t::array_start;
        if (opens && depth >= maxDepth) {
            throw JsonTooDeep("nested deeper than " + std::to_string(maxDepth) + " levels");
        }
        return true;
    };
    return json::parse(text, limit);
}

}  // namespace kl
