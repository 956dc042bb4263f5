#pragma once
// One value of a content file as a field sees it: it knows where it sits in the file
// (file, node, component, field, array index), so every complaint names the spot.
#include "engine/content/AssetSource.h"
#include "engine/scene/Math.h"

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <memory>
#include <string>
#include <typeindex>

namespace kl::content {

// Where the loader is in the file; filled by the loader, read when a value is bad.
struct Where {
    std::string file;
    std::string node;
    std::string component;
    std::string field;
    // What the loader does about a bad value here, e.g. "the component is left out".
    std::string outcome;

    // "file: node N, component C, field "F<index>"", leaving out the parts not set.
    std::string Spot(const std::string& index = {}) const;
    // Logs "<spot>: <what>; <outcome>" as an error.
    void Error(const std::string& what, const std::string& index = {}) const;
    // Logs "<spot>: <what>; ignored" as a warning.
    void Warn(const std::string& what, const std::string& index = {}) const;
};

class Value {
public:
    Value(const nlohmann::json& json, const Where& where, AssetSource* assets, std::string index = {});

    bool IsNull() const;
    bool IsArray() const;
    bool IsObject() const;
    bool Has(const std::string& key) const;
    // The member `key` of an object (null when absent), reported as `key` within this value.
    Value Member(const std::string& key) const;
    std::size_t Size() const;
    Value At(std::size_t i) const;

    // Each reader reports what is wrong and returns false when the value does not fit.
    bool Read(bool& out) const;
    bool Read(int& out) const;
    bool Read(float& out) const;
    // A number from `least` to `most`, both included.
    bool ReadWithin(float& out, float least, float most) const;
    bool Read(std::string& out) const;
    bool Read(Vec2& out) const;
    bool Read(Vec3& out) const;
    bool Read(Color& out) const;
    // A reference: "#id", or null for none (an empty id).
    bool ReadRef(std::string& id) const;
    // An asset path under content/, loaded through the asset source; null for none.
    bool ReadAsset(std::type_index type, std::shared_ptr<void>& out) const;

    // Logs one error line naming the spot and `what`, and returns false.
    bool Fail(const std::string& what) const;
    // Logs a warning about something the loader skips over here.
    void Warn(const std::string& what) const { where_->Warn(what, index_); }
    // The value as the file wrote it, shortened, for messages.
    std::string Quoted() const;

private:
    bool ReadFloats(float* out, std::size_t count, const char* what) const;

    const nlohmann::json* json_;
    const Where* where_;
    AssetSource* assets_;
    std::string index_;
};

}  // namespace kl::content
