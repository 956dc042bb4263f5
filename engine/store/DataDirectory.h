#pragma once
// The per-user directory where the game keeps what it writes: the store file, the local
// backend's database, the device identifier. It follows the XDG rules through SDL.
#include <filesystem>

namespace kl {

// Created when missing. Falls back to the current directory when SDL cannot name one,
// after logging why.
std::filesystem::path DataDirectory();

}  // namespace kl
