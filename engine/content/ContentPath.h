#pragma once
// Paths in content files are relative to content/ and must stay inside it: a file may not
// reach elsewhere on the disk through "/..." or "..".
#include <filesystem>
#include <string>

namespace kl::content {

// True for a relative path that stays under content/; otherwise `why` says what is wrong.
bool IsContentPath(const std::string& path, std::string& why);
// The content folder (KITLINE_CONTENT_DIR) the game reads from.
std::filesystem::path ContentRoot();

}  // namespace kl::content
