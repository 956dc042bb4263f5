#pragma once
// A component type describes its designer-set fields once, in a static member function, so
// that private members are reachable:
//
//   static void Describe(kl::content::Fields<Rope>& f) {
//       f.Field("moveSpeed", &Rope::moveSpeed);            // bool, int, float, std::string, Vec2, Vec3, Color
//       f.Field("volume", &AudioSource::volume, 0, 1);     // a float kept within a range
//       f.Enum("easeType", &Rope::easeType, {{"Linear", Ease::Linear}, {"OutBack", Ease::OutBack}});
//       f.Ref("controlledTransform", &Rope::controlledTransform);  // Node* or T*, "#id" in the file
//       f.Asset("sprite", &Rope::sprite);                  // std::shared_ptr<T>, a path under content/
//       f.Array("timeThresholds", &Rope::timeThresholds);  // std::vector<K> or std::array<K, N> of the above
//       f.Handler("onClick", &Button::onClick);            // kl::Event<...>: named handlers (Handlers.h)
//   }
//
// Fields the file leaves out keep the constructor's defaults. A described member is named as
// the file names it (`volume`, never `volume_`), so a reader sees at a glance which state
// designers set. ApplyFields.h sets fields from JSON in code, as the loader does.
#include "engine/content/detail/FieldCodec.h"

#include <any>
#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace kl::content {

// One described field of a component type, with its value's type erased: the registry keeps
// a list of these per type and the loader drives them.
struct FieldEntry {
    std::string name;
    // Reads and checks the file's value into its prepared form; false after logging why.
    std::function<bool(const Value&, std::any&)> read;
    // The references the prepared value makes, for checking them against the file.
    std::function<void(const std::any&, std::vector<RefNeed>&)> needs;
    // Writes the prepared value into one instance of the component.
    std::function<void(Component&, const std::any&, const Targets&)> apply;
};

template <class C>
class Fields {
public:
    template <PlainKind M>
    void Field(std::string name, M C::*member) {
        Add(std::move(name), member, Codec<M>{});
    }

    void Field(std::string name, float C::*member, float least, float most) {
        Add(std::move(name), member, RangedFloatCodec{least, most});
    }

    template <class E>
        requires std::is_enum_v<E>
    void Enum(std::string name, E C::*member, std::vector<std::pair<std::string, std::type_identity_t<E>>> names) {
        Add(std::move(name), member, EnumCodec<E>{std::move(names)});
    }
    // An array of enums, each written by name.
    template <ArrayKind A>
        requires std::is_enum_v<typename ArrayTraits<A>::Element>
    void Enum(std::string name, A C::*member,
              std::vector<std::pair<std::string, typename ArrayTraits<A>::Element>> names) {
        using E = typename ArrayTraits<A>::Element;
        Add(std::move(name), member, ArrayCodec<A, EnumCodec<E>>{EnumCodec<E>{std::move(names)}});
    }

    template <RefKind M>
    void Ref(std::string name, M C::*member) {
        Add(std::move(name), member, Codec<M>{});
    }

    template <class T>
    void Asset(std::string name, std::shared_ptr<T> C::*member) {
        Add(std::move(name), member, Codec<std::shared_ptr<T>>{});
    }

    template <ArrayKind A>
        requires ElementKind<typename ArrayTraits<A>::Element>
    void Array(std::string name, A C::*member) {
        Add(std::move(name), member, ArrayCodec<A, Codec<typename ArrayTraits<A>::Element>>{});
    }

    template <class... Args>
    void Handler(std::string name, Event<Args...> C::*member) {
        Add(std::move(name), member, HandlerCodec<Args...>{});
    }

    // The fields a base class describes, for a type that adds its own.
    template <class B>
        requires std::derived_from<C, B>
    void Base();

    std::vector<FieldEntry>& Entries() { return entries_; }

private:
    template <class M, class K>
    void Add(std::string name, M C::*member, K codec) {
        using P = typename K::Prepared;
        FieldEntry entry;
        entry.name = std::move(name);
        entry.read = [codec](const Value& v, std::any& out) {
            P prepared{};
            if (!codec.Read(v, prepared)) return false;
            out = std::move(prepared);
            return true;
        };
        entry.needs = [codec](const std::any& p, std::vector<RefNeed>& out) {
            codec.Needs(std::any_cast<const P&>(p), out);
        };
        entry.apply = [codec, member](Component& c, const std::any& p, const Targets& targets) {
            codec.Apply(std::any_cast<const P&>(p), static_cast<C&>(c).*member, targets);
        };
        entries_.push_back(std::move(entry));
    }

    std::vector<FieldEntry> entries_;
};

// The `Describe` a type has, its own or inherited: a type that describes no fields of its
// own has those of the nearest base that does.
template <class F>
struct DescribeOf {};
template <class B>
struct DescribeOf<void (*)(Fields<B>&)> {
    using Type = B;
};
template <class C>
concept Describable = requires { typename DescribeOf<decltype(&C::Describe)>::Type; };

template <class C>
std::vector<FieldEntry> DescribedFields() {
    if constexpr (Describable<C>) {
        using B = typename DescribeOf<decltype(&C::Describe)>::Type;
        static_assert(std::derived_from<C, B>, "Describe must take the Fields of its own class or a base");
        Fields<B> fields;
        C::Describe(fields);
        return std::move(fields.Entries());
    } else {
        return {};
    }
}

template <class C>
template <class B>
    requires std::derived_from<C, B>
void Fields<C>::Base() {
    for (auto& entry : DescribedFields<B>()) entries_.push_back(std::move(entry));
}

}  // namespace kl::content
