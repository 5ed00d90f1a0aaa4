// The few file-system calls that saving needs, behind an interface so tests can make any one of them fail.
//
// The default implementation is plain POSIX. A test derives from it and fails a chosen step (a short write, a
// failed fsync, a rename refused) to check that what is on disk afterwards is still a whole, loadable state.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace eng {

class FileSystemOps {
public:
    virtual ~FileSystemOps() = default;

    // The whole file, or nullopt when it is missing or unreadable.
    virtual std::optional<std::string> readFile(const std::string& path);
    // Creates or truncates a file for writing; -1 on failure (errno tells why).
    virtual int openForWrite(const std::string& path);
    // Opens a folder so that it can be synced; -1 on failure.
    virtual int openFolder(const std::string& path);
    // Writes all of `bytes`, retrying short writes; false on failure.
    virtual bool write(int fd, std::string_view bytes);
    virtual bool fsync(int fd);
    virtual bool close(int fd);
    virtual bool rename(const std::string& from, const std::string& to);
    virtual bool remove(const std::string& path);
    virtual bool createFolders(const std::string& path);

    // The shared POSIX implementation.
    static FileSystemOps& posix();
};

}  // namespace eng
