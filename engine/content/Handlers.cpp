/*
 * Keeps the table from a handler's name to its entries, several of which may share a name and
 * differ by owner type or signature.
 */
#include "engine/content/Handlers.h"

namespace kl::content {

// Built on the first call, so registration does not depend on the order of static initialization.
std::map<std::string, std::vector<Handlers::Shared>>& Handlers::Table() {
    static std::map<std::string, std::vector<Shared>> table;
    return table;
}

void Handlers::Put(const std::string& name, Shared entry) {
    auto& entries = Table()[name];
    std::erase_if(entries, [&](const Shared& e) { return e->owner == entry->owner && e->signature == entry->signature; });
    entries.push_back(std::move(entry));
}

std::vector<Handlers::Shared> Handlers::Matching(const std::string& name, std::type_index signature) {
    std::vector<Shared> out;
    auto it = Table().find(name);
    if (it == Table().end()) return out;
    for (auto& e : it->second)
        if (e->signature == signature) out.push_back(e);
    return out;
}

}  // namespace kl::content
