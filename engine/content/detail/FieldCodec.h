#pragma once
// The content loader's private half of Fields.h: how a value of a content file goes into a
// member. Components include Fields.h, never this.
//
// A value is read and checked once when the file loads (kept as its "prepared" form), then
// written into every instance:
//   plain values  bool, int, float, std::string, Vec2, Vec3, Color: kept as they are
//   references    Node* and T* for a polymorphic T: kept as the id, resolved per instance
//   assets        std::shared_ptr<T>: loaded once, shared by every instance
//   enums         written by name ("Linear", "OutBack"); each field lists its names
//   arrays        std::vector<T> of any length, std::array<T, N> of exactly N, of the above
//   handlers      {"target": "#id", "handler": "Menu.OnClickStart"} or an array of these
#include "engine/content/AssetSource.h"
#include "engine/content/Handlers.h"
#include "engine/scene/Math.h"
#include "engine/scene/Node.h"

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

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

// One value of a content file as a field sees it: it knows where it sits in the file
// (file, node, component, field, array index), so every complaint names the spot.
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

// What references resolve against: the nodes and components a file names by id, in one
// instance of the file (at instantiation) or in the file as read (when checking it).
class Targets {
public:
    virtual ~Targets() = default;
    // "#id" names a node, or a component (whose node is meant).
    virtual Node* NodeFor(const std::string& id) const = 0;
    // "#id" names a component that `accepts` takes, or a node: its first such component.
    virtual Component* ComponentFor(const std::string& id, const Accepts& accepts) const = 0;
};

template <class T>
concept PlainKind = std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, float> ||
                    std::is_same_v<T, std::string> || std::is_same_v<T, Vec2> ||
                    std::is_same_v<T, Vec3> || std::is_same_v<T, Color>;

template <class T>
concept RefKind = std::is_pointer_v<T> && std::is_polymorphic_v<std::remove_pointer_t<T>> &&
                  !std::is_const_v<std::remove_pointer_t<T>>;

template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};
template <class T>
concept AssetKind = IsSharedPtr<T>::value;

// A reference as the file names it, and what it needs of its target.
struct RefNeed {
    std::string id;
    Accepts accepts;  // empty: a node is wanted
};

template <class T>
struct Codec;

template <PlainKind T>
struct Codec<T> {
    using Prepared = T;
    static bool Read(const Value& v, Prepared& out) { return v.Read(out); }
    static void Needs(const Prepared&, std::vector<RefNeed>&) {}
    static void Apply(const Prepared& p, T& member, const Targets&) { member = p; }
};

// A number that must lie within a range, e.g. a volume from 0 to 1; kept and written as
// any float is.
struct RangedFloatCodec : Codec<float> {
    RangedFloatCodec(float least, float most) : least(least), most(most) {}
    bool Read(const Value& v, Prepared& out) const { return v.ReadWithin(out, least, most); }
    float least;
    float most;
};

template <RefKind T>
struct Codec<T> {
    using Target = std::remove_pointer_t<T>;
    using Prepared = std::string;
    static bool Read(const Value& v, Prepared& out) { return v.ReadRef(out); }
    static Accepts Accept() {
        if constexpr (std::is_same_v<Target, Node>) {
            return {};
        } else {
            return [](const Component& c) { return dynamic_cast<const Target*>(&c) != nullptr; };
        }
    }
    static void Needs(const Prepared& id, std::vector<RefNeed>& out) {
        if (!id.empty()) out.push_back({id, Accept()});
    }
    static void Apply(const Prepared& id, T& member, const Targets& targets) {
        if (id.empty()) {
            member = nullptr;
        } else if constexpr (std::is_same_v<Target, Node>) {
            member = targets.NodeFor(id);
        } else {
            member = dynamic_cast<T>(targets.ComponentFor(id, Accept()));
        }
    }
};

template <AssetKind T>
struct Codec<T> {
    using Prepared = T;
    static bool Read(const Value& v, Prepared& out) {
        std::shared_ptr<void> any;
        if (!v.ReadAsset(typeid(typename T::element_type), any)) return false;
        out = std::static_pointer_cast<typename T::element_type>(any);
        return true;
    }
    static void Needs(const Prepared&, std::vector<RefNeed>&) {}
    static void Apply(const Prepared& p, T& member, const Targets&) { member = p; }
};

template <class T>
concept ElementKind = PlainKind<T> || RefKind<T> || AssetKind<T>;

// Arrays: `Each` is the codec of one element.
template <class T>
struct ArrayTraits {
    static constexpr bool isArray = false;
};
template <class T>
struct ArrayTraits<std::vector<T>> {
    static constexpr bool isArray = true;
    static constexpr bool fixed = false;
    static constexpr std::size_t size = 0;
    using Element = T;
};
template <class T, std::size_t N>
struct ArrayTraits<std::array<T, N>> {
    static constexpr bool isArray = true;
    static constexpr bool fixed = true;
    static constexpr std::size_t size = N;
    using Element = T;
};

template <class A>
concept ArrayKind = ArrayTraits<A>::isArray;

template <ArrayKind A, class Each>
struct ArrayCodec {
    using Traits = ArrayTraits<A>;
    using Prepared = std::vector<typename Each::Prepared>;
    Each each;

    bool Read(const Value& v, Prepared& out) const {
        if (!v.IsArray()) return v.Fail("expects an array, got " + v.Quoted());
        if (Traits::fixed && v.Size() != Traits::size)
            return v.Fail("expects " + std::to_string(Traits::size) + " values, got " +
                          std::to_string(v.Size()));
        out.assign(v.Size(), typename Each::Prepared{});
        for (std::size_t i = 0; i < v.Size(); ++i)
            if (!each.Read(v.At(i), out[i])) return false;
        return true;
    }
    void Needs(const Prepared& p, std::vector<RefNeed>& out) const {
        for (auto& element : p) each.Needs(element, out);
    }
    void Apply(const Prepared& p, A& member, const Targets& targets) const {
        if constexpr (!Traits::fixed) member.resize(p.size());
        for (std::size_t i = 0; i < p.size(); ++i) each.Apply(p[i], member[i], targets);
    }
};

// Enums, by the names the field lists.
template <class E>
struct EnumCodec {
    using Prepared = E;
    std::vector<std::pair<std::string, E>> names;

    bool Read(const Value& v, Prepared& out) const {
        std::string name;
        if (!v.Read(name)) return false;
        for (auto& [n, value] : names) {
            if (n == name) {
                out = value;
                return true;
            }
        }
        std::string known;
        for (auto& entry : names) known += (known.empty() ? "" : ", ") + entry.first;
        return v.Fail("\"" + name + "\" is not one of " + known);
    }
    static void Needs(const Prepared&, std::vector<RefNeed>&) {}
    static void Apply(const Prepared& p, E& member, const Targets&) { member = p; }
};

// Event fields: each entry names a component by reference and one of its handlers by name;
// instantiating adds the bound handler to the event.
template <class... Args>
struct HandlerCodec {
    struct Link {
        std::string target;
        std::string handler;
    };
    using Prepared = std::vector<Link>;

    static bool ReadLink(const Value& v, Link& out) {
        if (!v.IsObject()) return v.Fail("expects {\"target\": \"#id\", \"handler\": \"Name\"}, got " + v.Quoted());
        if (!v.Member("target").ReadRef(out.target) || !v.Member("handler").Read(out.handler)) return false;
        if (out.target.empty()) return v.Fail("names no target for handler \"" + out.handler + "\"");
        if (!Handlers::Has<Args...>(out.handler)) return v.Fail("no handler named \"" + out.handler + "\"");
        return true;
    }
    static bool Read(const Value& v, Prepared& out) {
        if (!v.IsArray()) {
            out.resize(1);
            return ReadLink(v, out[0]);
        }
        out.resize(v.Size());
        for (std::size_t i = 0; i < v.Size(); ++i)
            if (!ReadLink(v.At(i), out[i])) return false;
        return true;
    }
    static void Needs(const Prepared& p, std::vector<RefNeed>& out) {
        for (auto& link : p) out.push_back({link.target, Handlers::AcceptsTarget<Args...>(link.handler)});
    }
    static void Apply(const Prepared& p, Event<Args...>& member, const Targets& targets) {
        for (auto& link : p) {
            Component* target = targets.ComponentFor(link.target, Handlers::AcceptsTarget<Args...>(link.handler));
            if (target) member.Add(Handlers::Bind<Args...>(link.handler, *target));
        }
    }
};

}  // namespace kl::content
