/*
 * Gives the player an identifier that stays the same from run to run as long as its file can be
 * read and written. A valid first line is returned as it is; otherwise the file is moved aside and
 * a fresh identifier is written in its place. The file helpers turn exceptions into return values,
 * so trouble with reading, moving or writing the file still ends in a usable identifier.
 */
#include "sdk/services/AnonymousPlayerId.h"

#include "engine/log/Log.h"
#include "engine/store/DataDirectory.h"
#include "engine/store/SafeFile.h"
#include "sdk/backend/SecureRandom.h"

#include <algorithm>
#include <exception>
#include <system_error>

namespace kl {

namespace {

// Each byte becomes two hex digits, so 16 bytes give the 32 that IsAnonymousPlayerId asks for.
constexpr std::size_t kIdBytes = 16;

std::string FirstLine(const std::string& text) {
    // Without a line break, find returns npos and substr takes the whole text. Carriage returns
    // and spaces are cut from the end only; a leading space makes the identifier invalid.
    std::string line = text.substr(0, text.find('\n'));
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    return line;
}

// Empty when the file holds no identifier or cannot be read; `problem` says which.
std::string ReadKept(const std::filesystem::path& file, const char*& problem) {
    try {
        std::string line = FirstLine(ReadWholeFile(file));
        if (IsAnonymousPlayerId(line)) return line;
        problem = "does not hold 32 lower-case hex digits";
    } catch (const std::exception&) {
        problem = "cannot be read";
    }
    return {};
}

bool Keep(const std::filesystem::path& file, const std::string& id) {
    namespace fs = std::filesystem;
    try {
        WriteFileAtomically(file, id + "\n");
        // replace sets the mode to exactly owner read and write, dropping any group or other bits.
        fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write,
                        fs::perm_options::replace);
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

// Returns false when the file is still in the way.
bool PutAside(const std::filesystem::path& file, const char* problem) {
    try {
        auto aside = MoveAside(file);
        log::Error("anonymous player file {}: {}; kept aside as {}, a new player is made",
                   file.string(), problem, aside.string());
        return true;
    } catch (const std::exception&) {
        log::Error("anonymous player file {}: {} and cannot be moved aside", file.string(), problem);
        return false;
    }
}

}  // namespace

std::filesystem::path AnonymousPlayerIdFile() { return DataDirectory() / "anonymous-player"; }

bool IsAnonymousPlayerId(const std::string& text) {
    // Upper-case digits are refused, so an identifier has a single spelling.
    return text.size() == kIdBytes * 2 &&
           std::all_of(text.begin(), text.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

std::string LoadOrMakeAnonymousPlayerId(const std::filesystem::path& file) {
    std::error_code error;
    bool mayKeep = true;
    // With an error code, a failed lookup counts as no file instead of throwing.
    if (std::filesystem::exists(file, error)) {
        const char* problem = "";
        std::string kept = ReadKept(file, problem);
        if (!kept.empty()) return kept;
        // ReadKept has set the problem whenever it returned an empty string.
        mayKeep = PutAside(file, problem);
    }
    std::string id = RandomHex(kIdBytes);
    // A file that could not be moved aside must not be overwritten, so Keep is not even tried
    // then.
    if (!mayKeep || !Keep(file, id)) {
        log::Error("anonymous player file {}: cannot be written; the player is new for this run only",
                   file.string());
    }
    return id;
}

}  // namespace kl
