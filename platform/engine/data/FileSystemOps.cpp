// POSIX implementation of the file-system calls used when saving.
#include "platform/engine/data/FileSystemOps.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>

namespace eng {

std::optional<std::string> FileSystemOps::readFile(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::string text;
    char chunk[16 * 1024];
    for (;;) {
        ssize_t n = ::read(fd, chunk, sizeof chunk);
        // A signal can interrupt the call before any data arrives; that is no failure, so the read
        // is repeated.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            return std::nullopt;
        }
        // Zero marks the end of the file, so an empty file gives an empty string and not nullopt.
        if (n == 0) break;
        text.append(chunk, size_t(n));
    }
    ::close(fd);
    return text;
}

int FileSystemOps::openForWrite(const std::string& path) {
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
}

int FileSystemOps::openFolder(const std::string& path) {
    // O_DIRECTORY makes the call fail on anything but a folder. Folders cannot be opened for
    // writing, and a read-only descriptor is enough to sync one.
    return ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

bool FileSystemOps::write(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        // After a short write only the rest is sent: if 4 of 10 bytes were taken, the next round
        // offers 6.
        bytes.remove_prefix(size_t(n));
    }
    return true;
}

bool FileSystemOps::fsync(int fd) {
    return ::fsync(fd) == 0;
}
bool FileSystemOps::close(int fd) {
    // The result matters to a save, since some file systems report a failed write only here.
    return ::close(fd) == 0;
}
bool FileSystemOps::rename(const std::string& from, const std::string& to) {
    // POSIX replaces an existing target in one step, so readers of `to` find either the old file
    // or the new one.
    return std::rename(from.c_str(), to.c_str()) == 0;
}
bool FileSystemOps::remove(const std::string& path) {
    return ::unlink(path.c_str()) == 0;
}

bool FileSystemOps::createFolders(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    // An existing folder counts as success, so the answer comes from the disk and not from whether
    // anything was created.
    return std::filesystem::is_directory(path, ec);
}

FileSystemOps& FileSystemOps::posix() {
    static FileSystemOps ops;
    return ops;
}

}  // namespace eng
