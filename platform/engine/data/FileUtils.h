// The file layer: where resources are found, how they are read, and where the game may write.
//
// Names are resolved against the search paths (in order), then the resource root; absolute paths stand as
// they are. Relative search paths are taken under the resource root. Byte reads go through the data hook, so
// that scrambled resources are unscrambled before any reader sees them; the text read deliberately does not
// (it answers the bytes as stored), because the game reads every scrambled asset as bytes and its text reads
// must see files unchanged. All members are safe to call from any thread: the preloader's workers read files
// while the main thread plays.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace eng {

class FileUtils {
public:
    // Called with the resolved full path and the raw bytes; may rewrite the bytes in place.
    using DataHook = std::function<void(const std::string& fullPath, std::vector<uint8_t>& bytes)>;

    static FileUtils& getInstance();

    void setResourceRoot(std::string root);
    std::string resourceRoot() const;
    void setSearchPaths(std::vector<std::string> paths);
    void addSearchPath(std::string path, bool front = false);
    std::vector<std::string> searchPaths() const;

    // The full path of an existing file or folder, or empty when none is found. Cached per name.
    std::string fullPathForFilename(std::string_view name) const;
    bool isFileExist(std::string_view name) const;
    bool isDirectoryExist(std::string_view name) const;
    void purgeCachedEntries();
    // Back to the first state: no resource root, search paths or data hook, the default writable folder.
    void reset();

    // Whole-file reads; nullopt (and a log line) when the file is missing or unreadable. An empty file gives
    // an empty value. Only the byte read passes the data through the hook.
    std::optional<std::vector<uint8_t>> getDataFromFile(std::string_view name) const;
    std::optional<std::string> getStringFromFile(std::string_view name) const;
    void setDataHook(DataHook hook);

    // The folder the game may write to, ending with '/' ($XDG_DATA_HOME/mivel/ or ~/.local/share/mivel/ until
    // set; it need not exist yet). Tests point it at a temporary folder.
    std::string getWritablePath() const;
    void setWritablePath(std::string path);

    // Names of the entries of a folder (absolute, or resolved like a file name; not "." or ".."), sorted;
    // empty (and a log line) when it cannot be listed.
    std::vector<std::string> listFolder(std::string_view path) const;
    // Writes the whole file; false (and a log line) on failure.
    bool writeDataToFile(const std::vector<uint8_t>& bytes, std::string_view fullPath) const;
    bool writeStringToFile(std::string_view text, std::string_view fullPath) const;
    // Creates the folder and its missing parents; true when it exists afterwards.
    bool createDirectory(std::string_view path) const;
    // False when nothing was removed; a failure other than a missing file is logged.
    bool removeFile(std::string_view path) const;

private:
    FileUtils();
    mutable std::mutex mutex_;
    std::string root_;
    std::vector<std::string> searchPaths_;
    std::string writablePath_;
    DataHook hook_;
    mutable std::unordered_map<std::string, std::string> fullPathCache_;
};

}  // namespace eng
