#include "engine/store/SafeFile.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace kl {
namespace {

// Closes the descriptor on every way out of a function.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    bool Ok() const { return fd_ >= 0; }
    int Get() const { return fd_; }
    // A close can report a write the kernel could not complete, so writers check it.
    int Close() {
        int result = ::close(fd_);
        fd_ = -1;
        return result;
    }

private:
    int fd_;
};

// Reads errno before anything else can change it.
std::runtime_error SystemFailure(const char* what, const std::filesystem::path& path) {
    const int code = errno;
    return std::runtime_error(std::string(what) + " " + path.string() + ": " + std::strerror(code));
}

void WriteAll(const FileDescriptor& out, const std::string& bytes, const std::filesystem::path& path) {
    const char* at = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(out.Get(), at, left);
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) throw SystemFailure("cannot write", path);
        at += written;
        left -= static_cast<std::size_t>(written);
    }
}

// Creates a temporary file beside `file` under a name no other writer has chosen, writes
// `bytes` to it and flushes it to the disk. `created` names it as soon as it exists, so the
// caller can remove it when this or a later step throws.
void WriteTempFile(const std::filesystem::path& file, const std::string& bytes, std::filesystem::path& created) {
    std::string name = file.string() + ".tmp-XXXXXX";
    FileDescriptor out(::mkostemp(name.data(), O_CLOEXEC));
    if (!out.Ok()) throw SystemFailure("cannot create", name);
    created = name;
    // mkostemp makes the file readable by its owner only; the saved file is an ordinary one.
    if (::fchmod(out.Get(), 0644) != 0) throw SystemFailure("cannot set the mode of", created);
    WriteAll(out, bytes, created);
    if (::fsync(out.Get()) != 0) throw SystemFailure("cannot flush", created);
    if (out.Close() != 0) throw SystemFailure("cannot close", created);
}

// Makes the rename itself survive a power cut. Best effort: by now the new file is in
// place, so a failure here is no reason to report the save as failed.
void FlushDirectory(const std::filesystem::path& directory) {
    const std::filesystem::path path = directory.empty() ? "." : directory;
    FileDescriptor dir(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.Ok()) ::fsync(dir.Get());
}

std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
    return text;
}

// `file`.broken-<UTC date-time>, with a counter when that name is taken.
std::filesystem::path AsideName(const std::filesystem::path& file) {
    const std::string base = file.string() + ".broken-" + UtcStamp();
    std::filesystem::path aside = base;
    for (int n = 2; std::filesystem::exists(aside); ++n) aside = base + "-" + std::to_string(n);
    return aside;
}

}  // namespace

std::string ReadWholeFile(const std::filesystem::path& file) {
    FileDescriptor in(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (!in.Ok()) throw SystemFailure("cannot open", file);
    std::string bytes;
    char buffer[1 << 14];
    for (;;) {
        const ssize_t got = ::read(in.Get(), buffer, sizeof buffer);
        if (got == 0) return bytes;
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) throw SystemFailure("cannot read", file);
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
}

void WriteFileAtomically(const std::filesystem::path& file, const std::string& bytes) {
    std::filesystem::path temp;
    try {
        WriteTempFile(file, bytes, temp);
        std::filesystem::rename(temp, file);
    } catch (...) {
        std::error_code ignored;
        if (!temp.empty()) std::filesystem::remove(temp, ignored);
        throw;
    }
    FlushDirectory(file.parent_path());
}

std::filesystem::path MoveAside(const std::filesystem::path& file) {
    const std::filesystem::path aside = AsideName(file);
    std::filesystem::rename(file, aside);
    return aside;
}

std::filesystem::path CopyAside(const std::filesystem::path& file) {
    const std::filesystem::path aside = AsideName(file);
    std::filesystem::copy_file(file, aside);
    return aside;
}

}  // namespace kl
