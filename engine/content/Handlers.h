#pragma once
// Named handlers for event fields set in content: a button's file names which component's
// method runs on click, and this table turns the name into a bound call.
//
//   kl::content::Handlers::Add<StageSelectUI>("StageSelectUI.OnClickStart", &StageSelectUI::OnClickStart);
//   // in the file: "onClick": {"target": "#stageSelect", "handler": "StageSelectUI.OnClickStart"}
//
// Registration is explicit, like component types: the library's registration function adds
// its handlers. A name may be shared by several types; the target's type picks the one.
#include "engine/scene/Event.h"

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace kl {
class Component;
}  // namespace kl

namespace kl::content {

// Tells whether a component can fill a reference field or take a handler (is it a T?).
using Accepts = std::function<bool(const Component&)>;

class Handlers {
public:
    template <class C, class... Args>
    static void Add(const std::string& name, void (C::*method)(Args...)) {
        auto entry = std::make_shared<Entry>();
        entry->owner = typeid(C);
        entry->signature = typeid(Callback<Args...>);
        entry->accepts = [](const Component& c) { return dynamic_cast<const C*>(&c) != nullptr; };
        entry->bind = std::function<Callback<Args...>(Component&)>(
            [method](Component& c) { return kl::Bind(&dynamic_cast<C&>(c), method); });
        Put(name, std::move(entry));
    }

    // Whether any handler of this signature is registered under `name`.
    template <class... Args>
    static bool Has(const std::string& name) {
        return !Matching(name, typeid(Callback<Args...>)).empty();
    }
    // Takes a component that some handler `name` of this signature can be bound to.
    template <class... Args>
    static Accepts AcceptsTarget(const std::string& name) {
        auto entries = Matching(name, typeid(Callback<Args...>));
        return [entries](const Component& c) {
            for (auto& e : entries)
                if (e->accepts(c)) return true;
            return false;
        };
    }
    // The handler `name` bound to `target`, which AcceptsTarget must have taken.
    template <class... Args>
    static Callback<Args...> Bind(const std::string& name, Component& target) {
        for (auto& e : Matching(name, typeid(Callback<Args...>)))
            if (e->accepts(target))
                return std::any_cast<const std::function<Callback<Args...>(Component&)>&>(e->bind)(target);
        return Callback<Args...>([](Args...) {});
    }

private:
    struct Entry {
        std::type_index owner = typeid(void);
        std::type_index signature = typeid(void);
        Accepts accepts;
        std::any bind;  // std::function<Callback<Args...>(Component&)>
    };
    using Shared = std::shared_ptr<const Entry>;
    static std::map<std::string, std::vector<Shared>>& Table();
    // Adding the same name for the same type and signature again replaces the entry.
    static void Put(const std::string& name, Shared entry);
    static std::vector<Shared> Matching(const std::string& name, std::type_index signature);
};

}  // namespace kl::content
