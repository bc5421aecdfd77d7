#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <new>

namespace platform {

namespace {

HResult openError(int error) {
    if (error == ENOENT || error == ENOTDIR || error == ENAMETOOLONG || error == ELOOP) {
        return kFileNotFound;
    }
    return error == ENOMEM ? kOutOfMemory : kAccessDenied;
}

// Reads to the end; a file that grew past the limit since it was measured is too large.
HResult readToEnd(int fd, std::vector<std::uint8_t>& bytes) {
    std::uint8_t block[65536];
    for (;;) {
        const ssize_t got = ::read(fd, block, sizeof block);
        if (got == 0) return kOk;
        if (got < 0) {
            if (errno == EINTR) continue;
            return kAccessDenied;
        }
        if (bytes.size() + static_cast<std::size_t>(got) > kMaxDataFileBytes) {
            return kFileTooLarge;
        }
        bytes.insert(bytes.end(), block, block + got);
    }
}

}  // namespace

HResult readDataFile(const wchar_t* path, std::vector<std::uint8_t>& bytes) {
    bytes.clear();
    // Non-blocking, so a FIFO without a writer opens at once and is then refused.
    const int fd = ::open(nativeFilePath(path).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return openError(errno);
    struct stat info {};
    HResult result = kOk;
    if (::fstat(fd, &info) != 0) {
        result = kAccessDenied;
    } else if (!S_ISREG(info.st_mode)) {
        result = kNotAFile;
    } else if (static_cast<std::uint64_t>(info.st_size) > kMaxDataFileBytes) {
        result = kFileTooLarge;
    } else {
        try {
            bytes.reserve(static_cast<std::size_t>(info.st_size));
            result = readToEnd(fd, bytes);
        } catch (const std::bad_alloc&) {
            result = kOutOfMemory;
        }
    }
    ::close(fd);
    if (result != kOk) bytes.clear();
    return result;
}

}  // namespace platform
