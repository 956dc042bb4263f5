#include "engine/store/StoreFormat.h"

#include "engine/store/JsonDepth.h"

#include <nlohmann/json.hpp>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

namespace kl {
namespace {

using nlohmann::json;

// JSON has no numbers for these, and a null in their place would make the whole file
// unreadable on the next launch.
struct NonFinite {
    const char* name;
    float value;
};
constexpr NonFinite kNonFinite[] = {
    {"nan", std::numeric_limits<float>::quiet_NaN()},
    {"inf", std::numeric_limits<float>::infinity()},
    {"-inf", -std::numeric_limits<float>::infinity()},
};

json FloatJson(float value) {
    if (std::isnan(value)) return kNonFinite[0].name;
    if (std::isinf(value)) return value > 0 ? kNonFinite[1].name : kNonFinite[2].name;
    // Widening is exact and the writer prints the shortest text that reads back to the same
    // double, so the float survives bit for bit.
    return static_cast<double>(value);
}

json Tagged(const char* type, json value) { return {{"type", type}, {"value", std::move(value)}}; }

json EncodeValue(const StoreValue& value) {
    if (const int* i = std::get_if<int>(&value)) return Tagged("int", *i);
    if (const float* f = std::get_if<float>(&value)) return Tagged("float", FloatJson(*f));
    return Tagged("string", std::get<std::string>(value));
}

// A bad value as it is quoted in a message: a long one is cut, so one entry cannot fill the log.
std::string Shown(const json& value) {
    constexpr std::size_t kLongest = 80;
    std::string text = value.dump(-1, ' ', false, json::error_handler_t::replace);
    if (text.size() > kLongest) text = text.substr(0, kLongest) + "...";
    return text;
}

[[noreturn]] void Reject(const std::string& key, const std::string& what) {
    throw std::runtime_error("key \"" + key + "\": " + what);
}

int DecodeInt(const std::string& key, const json& value) {
    if (value.is_number_unsigned()) {
        const auto n = value.get<std::uint64_t>();
        if (n <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return static_cast<int>(n);
    } else if (value.is_number_integer()) {
        const auto n = value.get<std::int64_t>();
        if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max()) {
            return static_cast<int>(n);
        }
    }
    Reject(key, "the value is not an int: " + Shown(value));
}

float DecodeFloat(const std::string& key, const json& value) {
    if (value.is_string()) {
        for (const NonFinite& named : kNonFinite) {
            if (value == named.name) return named.value;
        }
    } else if (value.is_number()) {
        const double n = value.get<double>();
        if (!std::isfinite(n) || std::fabs(n) <= FLT_MAX) return static_cast<float>(n);
    }
    Reject(key, "the value is not a float: " + Shown(value));
}

std::string DecodeString(const std::string& key, const json& value) {
    if (!value.is_string()) Reject(key, "the value is not a string: " + Shown(value));
    return value.get<std::string>();
}

StoreValue DecodeEntry(const std::string& key, const json& entry) {
    if (!entry.is_object() || !entry.contains("type") || !entry.contains("value")) {
        Reject(key, "not an object with a type and a value: " + Shown(entry));
    }
    const json& type = entry.at("type");
    const json& value = entry.at("value");
    if (type == "int") return DecodeInt(key, value);
    if (type == "float") return DecodeFloat(key, value);
    if (type == "string") return DecodeString(key, value);
    Reject(key, "unknown type " + Shown(type));
}

}  // namespace

std::string EncodeStore(const StoreValues& values) {
    json root = json::object();
    for (const auto& [key, value] : values) root[key] = EncodeValue(value);
    // Text that is not valid UTF-8 would make the writer throw and every later save fail;
    // it is written with replacement characters instead.
    return root.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

DecodedStore DecodeStore(const std::string& text) {
    const json root = ParseJsonWithinDepth(text);
    if (!root.is_object()) throw std::runtime_error("the file is not a JSON object");
    DecodedStore decoded;
    for (const auto& [key, entry] : root.items()) {
        try {
            decoded.values.emplace(key, DecodeEntry(key, entry));
        } catch (const std::exception& e) {
            decoded.rejected.push_back(e.what());
        }
    }
    return decoded;
}

}  // namespace kl
