/*
 * Takes an exclusive flock on a file in the data directory and keeps it for the returned object's
 * lifetime. Null means the lock is already held elsewhere; other failures to open or lock still
 * return an object, with descriptor -1 and no lock.
 */
#include "engine/store/DataDirectoryLock.h"

#include "engine/log/Log.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace kl {

std::unique_ptr<DataDirectoryLock> DataDirectoryLock::Take(const std::filesystem::path& directory) {
    const std::filesystem::path file = directory / "kitline.lock";
    // Close-on-exec keeps a launched program from inheriting the descriptor and holding the lock
    // after this process ends.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        log::Warn("cannot open the lock file {} ({}); runs without it", file.string(), std::strerror(errno));
        return std::unique_ptr<DataDirectoryLock>(new DataDirectoryLock(-1));
    }
    int result = 0;
    do {
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        // Saved first, since close may overwrite errno.
        const int code = errno;
        ::close(fd);
        if (code == EWOULDBLOCK) {
            log::Error("kitline is already running: another copy uses the data directory {}; "
                       "this copy stops so that neither overwrites the other's saves",
                       directory.string());
            return nullptr;
        }
        log::Warn("cannot lock {} ({}); runs without the lock", file.string(), std::strerror(code));
        return std::unique_ptr<DataDirectoryLock>(new DataDirectoryLock(-1));
    }
    return std::unique_ptr<DataDirectoryLock>(new DataDirectoryLock(fd));
}

DataDirectoryLock::~DataDirectoryLock() {
    // Closing the descriptor releases the lock; the file stays.
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace kl
