/*
 * Supplies the identifier the device signs in with, reusing the one on disk when it is well
 * formed. With no file yet, a new one is made and written; a bad file is first moved aside, then
 * replaced the same way. When the disk refuses either step, the path ends in ForThisRunOnly, whose
 * value is not stored. The log lines name the file and the problem but leave the identifier out.
 */
#include "sdk/backend/DeviceIdentifier.h"

#include "engine/log/Log.h"
#include "engine/store/DataDirectory.h"
#include "engine/store/SafeFile.h"
#include "sdk/backend/SecureRandom.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <system_error>

namespace kl {

namespace {

// Each byte becomes two hex digits, hence the 32 characters that IsDeviceIdentifier demands.
// Changing this makes identifiers already on disk fail that check, so those devices would sign in
// as new players.
constexpr std::size_t kIdentifierBytes = 16;

std::optional<std::string> ReadFirstLine(const std::filesystem::path& file) {
    std::string text;
    try {
        text = ReadWholeFile(file);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    // Without a line break, find returns npos and the whole text is taken. Only trailing '\r' and
    // spaces are trimmed below, so a leading space still fails the format check. An empty file
    // gives an empty line, not a read failure.
    std::string line = text.substr(0, text.find('\n'));
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    return line;
}

// The data directory is the user's alone already; the file is made so as well.
bool Keep(const std::filesystem::path& file, const std::string& identifier) {
    namespace fs = std::filesystem;
    try {
        WriteFileAtomically(file, identifier + "\n");
        fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write,
                        fs::perm_options::replace);
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

std::string ForThisRunOnly(const std::filesystem::path& file, const char* problem) {
    log::Error("device identifier file {}: {}; signing in as a new player for this run only",
               file.string(), problem);
    // Nothing is written here, so the next launch goes through the file again and may get a
    // different identifier.
    return RandomHex(kIdentifierBytes);
}

std::string MakeAndKeep(const std::filesystem::path& file) {
    std::string identifier = RandomHex(kIdentifierBytes);
    if (!Keep(file, identifier)) return ForThisRunOnly(file, "cannot be written");
    return identifier;
}

// A bad file would make every launch sign in as a new player: it is kept aside for whoever
// wants to look into it, and a new identifier takes its place for good.
std::string Replace(const std::filesystem::path& file, const char* problem) {
    std::filesystem::path aside;
    try {
        // The move must succeed before anything new is written, since writing to the same path
        // would destroy the bad file. If it fails, that file is left where it is.
        aside = MoveAside(file);
    } catch (const std::exception&) {
        return ForThisRunOnly(file, problem);
    }
    log::Error("device identifier file {}: {}; kept it as {} and signing in as a new player",
               file.string(), problem, aside.string());
    // If the new identifier cannot be kept, a second log line follows and the result lasts for
    // this run only.
    return MakeAndKeep(file);
}

}  // namespace

std::filesystem::path DeviceIdentifierFile() { return DataDirectory() / "device-id"; }

bool IsDeviceIdentifier(const std::string& text) {
    // Upper-case digits are refused as well, so a file edited to upper case counts as bad.
    return text.size() == kIdentifierBytes * 2 &&
           std::all_of(text.begin(), text.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

std::string LoadOrMakeDeviceIdentifier(const std::filesystem::path& file) {
    std::error_code error;
    if (std::filesystem::exists(file, error)) {
        auto kept = ReadFirstLine(file);
        // Unreadable and malformed files are handled alike; the two calls differ only in the
        // reason that is logged.
        if (!kept) return Replace(file, "cannot be read");
        if (!IsDeviceIdentifier(*kept)) return Replace(file, "does not hold 32 lower-case hex digits");
        return *kept;
    }
    return MakeAndKeep(file);
}

}  // namespace kl
