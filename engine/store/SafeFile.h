#pragma once
// Whole-file reads and crash-safe writes for the small files the game keeps on disk.
// Failures throw std::runtime_error (or std::filesystem::filesystem_error) saying what failed.
#include <filesystem>
#include <string>

namespace kl {

// The file's bytes, as they are.
std::string ReadWholeFile(const std::filesystem::path& file);

// Writes `bytes` to a temporary file beside `file` (`file`.tmp-XXXXXX, a new name for every
// save, so two writers never share one), flushes it to the disk and renames it over `file`,
// so a crash at any moment leaves either the old file or the new one, whole. When it
// throws, `file` is as it was.
void WriteFileAtomically(const std::filesystem::path& file, const std::string& bytes);

// Renames `file` to `file`.broken-<UTC date-time> (with a counter when that name is taken)
// and returns the new path. An earlier file kept aside is never replaced.
std::filesystem::path MoveAside(const std::filesystem::path& file);
// The same name for a copy of `file`, which itself stays as it is.
std::filesystem::path CopyAside(const std::filesystem::path& file);

}  // namespace kl
