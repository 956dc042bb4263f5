/*
 * Checks the JSON values of a content file and turns them into the plain values, ids and assets
 * that fields take. A field's codec hands a Value to one of the readers; a reader that meets a bad
 * value logs it through Fail, which passes its index on to Where, and returns false. Member and At
 * make child Values that share the parent's Where and asset source and lengthen its index. After a
 * false the caller must not use `out`, since some readers have written to it by then.
 */
#include "engine/content/detail/FieldCodec.h"

#include "engine/content/ContentPath.h"
#include "engine/log/Log.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace kl::content {

// Keeps the addresses of `json` and `where` and copies neither, so both must outlive this Value
// and its children.
Value::Value(const nlohmann::json& json, const Where& where, AssetSource* assets, std::string index)
    : json_(&json), where_(&where), assets_(assets), index_(std::move(index)) {}

bool Value::IsNull() const { return json_->is_null(); }
bool Value::IsArray() const { return json_->is_array(); }
bool Value::IsObject() const { return json_->is_object(); }
bool Value::Has(const std::string& key) const { return json_->is_object() && json_->contains(key); }

Value Value::Member(const std::string& key) const {
    // Static, because the returned Value points at it when the key is absent; a local null would
    // be gone by then. Has comes first because operator[] on a const object needs the key to
    // exist.
    static const nlohmann::json none;
    const nlohmann::json& member = Has(key) ? (*json_)[key] : none;
    return Value(member, *where_, assets_, index_ + "." + key);
}

// json's own size() gives 1 for a number or a string, so anything but an array is counted as 0
// here.
std::size_t Value::Size() const { return json_->is_array() ? json_->size() : 0; }

// `i` must be below Size(), as the const operator[] does no checking. The index grows with each
// step down: At(1) and then Member("target") reads as [1].target.
Value Value::At(std::size_t i) const {
    return Value((*json_)[i], *where_, assets_, index_ + "[" + std::to_string(i) + "]");
}

std::string Where::Spot(const std::string& index) const {
    std::string spot = file;
    // Whichever part comes first follows the colon and later ones a comma, so with no component
    // set the result is still well formed: a.json: node Door, field "mass".
    std::string separator = ": ";
    auto part = [&](const std::string& text) {
        spot += separator + text;
        separator = ", ";
    };
    if (!node.empty()) part("node " + node);
    if (!component.empty()) part("component " + component);
    if (!field.empty() || !index.empty()) part("field \"" + field + index + "\"");
    return spot;
}

void Where::Error(const std::string& what, const std::string& index) const {
    log::Error("{}: {}{}", Spot(index), what, outcome.empty() ? "" : "; " + outcome);
}

void Where::Warn(const std::string& what, const std::string& index) const {
    log::Warn("{}: {}; ignored", Spot(index), what);
}

bool Value::Fail(const std::string& what) const {
    where_->Error(what, index_);
    return false;
}

std::string Value::Quoted() const {
    std::string text = json_->dump();
    // Up to 40 bytes stay whole; longer text is cut to 37 plus three dots, which makes 40 again.
    if (text.size() > 40) text = text.substr(0, 37) + "...";
    return text;
}

bool Value::Read(bool& out) const {
    if (!json_->is_boolean()) return Fail("expects true or false, got " + Quoted());
    out = json_->get<bool>();
    return true;
}

bool Value::Read(int& out) const {
    if (!json_->is_number()) return Fail("expects a whole number, got " + Quoted());
    // Reading through double lets 3.0 and 1e2 pass as 3 and 100, while 3.5 fails the floor test.
    double d = json_->get<double>();
    if (d != std::floor(d)) return Fail("expects a whole number, got " + Quoted());
    // Must come before the cast: converting a double outside the range of int is undefined
    // behaviour.
    if (d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max())
        return Fail("the number " + Quoted() + " is out of range");
    out = static_cast<int>(d);
    return true;
}

namespace {
// A number too large for a float would turn into an infinity without a word.
bool FitsFloat(const nlohmann::json& number) {
    // Compared as a double, before any narrowing: 1e38 passes, 1e39 and -1e39 do not.
    return std::fabs(number.get<double>()) <= std::numeric_limits<float>::max();
}
}  // namespace

bool Value::Read(float& out) const {
    if (!json_->is_number()) return Fail("expects a number, got " + Quoted());
    if (!FitsFloat(*json_)) return Fail("the number " + Quoted() + " is out of range");
    out = json_->get<float>();
    return true;
}

bool Value::ReadWithin(float& out, float least, float most) const {
    // Read has already stored the number when the range test fails, so `out` then holds the
    // rejected value.
    if (!Read(out)) return false;
    if (out >= least && out <= most) return true;
    // The largest float as `most` means no upper limit, so the message leaves that number out: "of
    // 0.0 or more".
    std::string range = most == std::numeric_limits<float>::max()
                            ? "of " + nlohmann::json(least).dump() + " or more"
                            : "from " + nlohmann::json(least).dump() + " to " + nlohmann::json(most).dump();
    return Fail("expects a number " + range + ", got " + Quoted());
}

bool Value::Read(std::string& out) const {
    if (!json_->is_string()) return Fail("expects a string, got " + Quoted());
    out = json_->get<std::string>();
    return true;
}

// Elements are stored as they pass, so a bad third one leaves the first two in `out`. The callers
// therefore hand in a local array and copy it over only on success.
bool Value::ReadFloats(float* out, std::size_t count, const char* what) const {
    if (!json_->is_array() || json_->size() != count) return Fail(std::string("expects ") + what + ", got " + Quoted());
    for (std::size_t i = 0; i < count; ++i) {
        const nlohmann::json& element = (*json_)[i];
        if (!element.is_number() || !FitsFloat(element)) return Fail(std::string("expects ") + what + ", got " + Quoted());
        out[i] = element.get<float>();
    }
    return true;
}

bool Value::Read(Vec2& out) const {
    float v[2];
    if (!ReadFloats(v, 2, "[x, y]")) return false;
    out = {v[0], v[1]};
    return true;
}

bool Value::Read(Vec3& out) const {
    float v[3];
    if (!ReadFloats(v, 3, "[x, y, z]")) return false;
    out = {v[0], v[1], v[2]};
    return true;
}

namespace {
// "#RRGGBB" or "#RRGGBBAA"
bool ParseHexColor(const std::string& text, Color& out) {
    // With just these two lengths the digit pairs end exactly at the end of the text: `i` takes 1,
    // 3, 5 and, with alpha, 7.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    float channels[4] = {1, 1, 1, 1};
    for (std::size_t i = 1, c = 0; i < text.size(); i += 2, ++c) {
        int value = 0;
        for (std::size_t k = i; k < i + 2; ++k) {
            char ch = text[k];
            int digit = ch >= '0' && ch <= '9'   ? ch - '0'
                        : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10
                        : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10
                                                 : -1;
            if (digit < 0) return false;
            value = value * 16 + digit;
        }
        // "#FF8000" gives 255, 128 and 0, so 1, about 0.502 and 0; alpha keeps its 1 when only six
        // digits are written.
        channels[c] = static_cast<float>(value) / 255.0f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}
}  // namespace

bool Value::Read(Color& out) const {
    const char* expected = "a colour [r, g, b], [r, g, b, a] or \"#RRGGBB(AA)\"";
    if (json_->is_string()) {
        if (ParseHexColor(json_->get<std::string>(), out)) return true;
        return Fail(std::string("expects ") + expected + ", got " + Quoted());
    }
    float v[4] = {1, 1, 1, 1};
    // A value that is no array counts as 0 elements and gets the same message as a wrong length.
    // With three numbers v[3] stays 1; the numbers are not held to 0 to 1.
    std::size_t n = json_->is_array() ? json_->size() : 0;
    if (n != 3 && n != 4) return Fail(std::string("expects ") + expected + ", got " + Quoted());
    if (!ReadFloats(v, n, expected)) return false;
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

bool Value::ReadRef(std::string& id) const {
    if (json_->is_null()) {
        id.clear();
        return true;
    }
    if (!json_->is_string()) return Fail("expects a reference \"#id\", got " + Quoted());
    const std::string& text = json_->get_ref<const std::string&>();
    // A lone "#" is refused because its id would be empty, which means no reference. The id is
    // kept without the mark: "#door" becomes "door".
    if (text.size() < 2 || text[0] != '#') return Fail("expects a reference \"#id\", got " + Quoted());
    id = text.substr(1);
    return true;
}

bool Value::ReadAsset(std::type_index type, std::shared_ptr<void>& out) const {
    if (json_->is_null()) {
        out.reset();
        return true;
    }
    if (!json_->is_string()) return Fail("expects an asset path under content/, got " + Quoted());
    std::string path = json_->get<std::string>();
    std::string why;
    // Tested before the asset source, so a bad path is reported as such even where nothing can be
    // loaded.
    if (!IsContentPath(path, why)) return Fail("asset path \"" + path + "\" " + why);
    if (assets_ == nullptr) return Fail("asset \"" + path + "\" cannot be loaded here: no asset catalogue");
    std::string error;
    // The pointer is untyped from here on, and the asset codec casts it back without a check, so
    // LoadAny has to return an object of the very type asked for.
    out = assets_->LoadAny(type, path, error);
    if (!out) return Fail("asset \"" + path + "\" " + error);
    return true;
}

}  // namespace kl::content
