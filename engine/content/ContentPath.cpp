/*
 * Vets content paths by their text alone, without touching the disk, and supplies the root folder.
 */
#include "engine/content/ContentPath.h"

namespace kl::content {

bool IsContentPath(const std::string& path, std::string& why) {
    if (path.empty()) {
        why = "is empty";
        return false;
    }
    std::filesystem::path p(path);
    // On Windows "C:x" is not absolute, yet its root name leads elsewhere.
    if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) {
        why = "must be relative to content/";
        return false;
    }
    // Whole parts are compared, so "a/../b" is refused but "a..b" passes.
    for (auto& part : p)
        if (part == "..") {
            why = "must stay inside content/";
            return false;
        }
    return true;
}

std::filesystem::path ContentRoot() { return KITLINE_CONTENT_DIR; }

}  // namespace kl::content
