#pragma once
// One running copy of the game per data directory: two copies would each keep their own
// store in memory and overwrite each other's saves. The lock is an advisory lock on
// `<directory>/kitline.lock`, which the system drops when the process ends, however it ends.
#include <filesystem>
#include <memory>

namespace kl {

class DataDirectoryLock {
public:
    // Null, after logging "kitline is already running: ...", when another process holds the
    // lock. A lock file that cannot be opened or locked at all (a read-only directory, a file
    // system without locks) is logged as a warning, and the game runs without the lock.
    static std::unique_ptr<DataDirectoryLock> Take(const std::filesystem::path& directory);
    ~DataDirectoryLock();
    DataDirectoryLock(const DataDirectoryLock&) = delete;
    DataDirectoryLock& operator=(const DataDirectoryLock&) = delete;

private:
    explicit DataDirectoryLock(int fd) : fd_(fd) {}
    int fd_;
};

}  // namespace kl
