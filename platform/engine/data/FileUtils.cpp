// The file layer on POSIX: name resolution with a cache, whole-file reads and writes, folders.
//
// The mutex guards only the settings and the cache; the file system is touched outside it, so two preloader
// workers reading large files do not wait on each other. Misses are not cached: a file written later (a saved
// photo, the user defaults) must be found on the next look-up.
#include "platform/engine/data/FileUtils.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/engine/base/Log.h"
#include "platform/engine/base/ResetRegistry.h"

namespace eng {
namespace {

// An empty path stays empty instead of turning into "/", so an unset resource root puts nothing in
// front of a name.
std::string asFolder(std::string path) {
    if (!path.empty() && path.back() != '/') path += '/';
    return path;
}

bool isAbsolute(std::string_view path) {
    return !path.empty() && path.front() == '/';
}

bool exists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

// The empty path answers false, so callers can pass the result of a failed look-up straight in.
bool isKind(const std::string& path, mode_t kind) {
    struct stat st;
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && (st.st_mode & S_IFMT) == kind;
}

// A variable that is set but empty counts as unset. With HOME=/home/u and no XDG_DATA_HOME the
// answer is /home/u/.local/share/mivel/; with neither it is the current folder.
std::string defaultWritablePath() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return asFolder(xdg) + "mivel/";
    if (const char* home = std::getenv("HOME"); home && *home) return asFolder(home) + ".local/share/mivel/";
    return "./";
}

std::optional<std::vector<uint8_t>> readWhole(const std::string& fullPath) {
    // Devices and pipes are no resources: reading one may block or never end.
    struct stat info {};
    // When stat itself fails, control goes on to fopen, whose errno then supplies the reason for
    // the log line.
    if (::stat(fullPath.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        logFormat(LogLevel::Warn, kEngineTag, "cannot read %s: not a regular file", fullPath.c_str());
        return std::nullopt;
    }
    std::FILE* f = std::fopen(fullPath.c_str(), "rb");
    if (!f) {
        logFormat(LogLevel::Warn, kEngineTag, "cannot open %s: %s", fullPath.c_str(), std::strerror(errno));
        return std::nullopt;
    }
    std::vector<uint8_t> bytes;
    uint8_t chunk[64 * 1024];
    size_t n;
    // The loop reads until fread returns 0 instead of relying on a size asked for beforehand. Zero
    // means either the end or an error, which only ferror tells apart, and it has to be asked
    // before fclose ends the stream.
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0)
        bytes.insert(bytes.end(), chunk, chunk + n);
    bool failed = std::ferror(f);
    std::fclose(f);
    if (failed) {
        logFormat(LogLevel::Warn, kEngineTag, "cannot read %s", fullPath.c_str());
        return std::nullopt;
    }
    return bytes;
}

// Opening with "wb" truncates an existing file at once, so its old contents are gone even if a
// later step fails.
bool writeWhole(const void* data, size_t size, std::string_view fullPath) {
    std::string path(fullPath);
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        logFormat(LogLevel::Warn, kEngineTag, "cannot write %s: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    bool ok = std::fwrite(data, 1, size, f) == size;
    // fclose stands first in the expression so that the stream is closed after a short write too.
    // Its result counts because buffered bytes may reach the disk only here, so a full disk can
    // show up as late as this.
    ok = std::fclose(f) == 0 && ok;
    if (!ok)
        logFormat(LogLevel::Warn, kEngineTag, "writing %s failed: %s", path.c_str(), std::strerror(errno));
    return ok;
}

}  // namespace

FileUtils::FileUtils() : writablePath_(defaultWritablePath()) {}

namespace {
// Registration happens during static initialisation; the lambda reaches for the singleton only
// when the reset runs.
const ResetHook kResetFiles("file layer", ResetStage::Engine, [] { FileUtils::getInstance().reset(); });
}  // namespace

// The environment is read again here, so a changed HOME or XDG_DATA_HOME takes effect. All fields
// change under one lock, so another thread sees either the old settings or the first state, not a
// mixture.
void FileUtils::reset() {
    std::string writable = defaultWritablePath();
    std::lock_guard lock(mutex_);
    root_.clear();
    searchPaths_.clear();
    writablePath_ = std::move(writable);
    hook_ = nullptr;
    fullPathCache_.clear();
}

FileUtils& FileUtils::getInstance() {
    static FileUtils utils;
    return utils;
}

void FileUtils::setResourceRoot(std::string root) {
    // Full paths handed out must stay full paths when they come back as names, so the root is made absolute.
    std::error_code ec;
    // With /work as the current folder, "./res" becomes /work/res. An empty root is left alone,
    // and relative names then resolve against the current folder.
    if (!root.empty() && !isAbsolute(root))
        root = std::filesystem::absolute(root, ec).lexically_normal().string();
    std::lock_guard lock(mutex_);
    root_ = asFolder(std::move(root));
    fullPathCache_.clear();
}

std::string FileUtils::resourceRoot() const {
    std::lock_guard lock(mutex_);
    return root_;
}

void FileUtils::setSearchPaths(std::vector<std::string> paths) {
    std::lock_guard lock(mutex_);
    searchPaths_.clear();
    for (std::string& p : paths)
        searchPaths_.push_back(asFolder(std::move(p)));
    fullPathCache_.clear();
}

// The cache is dropped even when the folder goes to the back: search folders come before the root,
// so the new one can still shadow a name already resolved there.
void FileUtils::addSearchPath(std::string path, bool front) {
    std::lock_guard lock(mutex_);
    path = asFolder(std::move(path));
    searchPaths_.insert(front ? searchPaths_.begin() : searchPaths_.end(), std::move(path));
    fullPathCache_.clear();
}

std::vector<std::string> FileUtils::searchPaths() const {
    std::lock_guard lock(mutex_);
    return searchPaths_;
}

// Takes a snapshot of the settings under the lock, then probes the disk without it. The first
// candidate that exists wins, whether it is a file or a folder; isFileExist and isDirectoryExist
// check the kind afterwards.
std::string FileUtils::fullPathForFilename(std::string_view name) const {
    if (name.empty()) return {};
    std::string key(name);
    // Absolute names skip the cache and are checked on disk at each call.
    if (isAbsolute(name)) return exists(key) ? key : std::string();

    std::string root;
    std::vector<std::string> paths;
    {
        std::lock_guard lock(mutex_);
        // A hit is returned without looking at the disk again.
        if (auto it = fullPathCache_.find(key); it != fullPathCache_.end()) return it->second;
        root = root_;
        paths = searchPaths_;
    }
    paths.emplace_back();  // the root itself comes last
    for (const std::string& path : paths) {
        // With root "/game/", search path "hd/" and name "a.png", this tries /game/hd/a.png and
        // then /game/a.png. An absolute search path such as "/mods/" ignores the root and gives
        // /mods/a.png.
        std::string candidate = (isAbsolute(path) ? path : root + path) + key;
        if (!exists(candidate)) continue;
        std::lock_guard lock(mutex_);
        // If another thread has cached the same name in the meantime, emplace keeps that entry.
        // The key may be moved from because the function returns right after.
        fullPathCache_.emplace(std::move(key), candidate);
        return candidate;
    }
    return {};
}

bool FileUtils::isFileExist(std::string_view name) const {
    return isKind(fullPathForFilename(name), S_IFREG);
}

bool FileUtils::isDirectoryExist(std::string_view name) const {
    return isKind(fullPathForFilename(name), S_IFDIR);
}

// Call this after a file that was already resolved has been moved or deleted, since cached names
// are not checked again.
void FileUtils::purgeCachedEntries() {
    std::lock_guard lock(mutex_);
    fullPathCache_.clear();
}

std::optional<std::vector<uint8_t>> FileUtils::getDataFromFile(std::string_view name) const {
    std::string fullPath = fullPathForFilename(name);
    if (fullPath.empty()) {
        logFormat(LogLevel::Warn, kEngineTag, "getDataFromFile: file not found: %.*s", int(name.size()),
                  name.data());
        return std::nullopt;
    }
    auto bytes = readWhole(fullPath);
    // The hook is copied under the lock and run outside it. The mutex is not recursive, so a hook
    // that calls back into FileUtils would otherwise deadlock, and a slow hook would hold up other
    // threads.
    DataHook hook;
    {
        std::lock_guard lock(mutex_);
        hook = hook_;
    }
    // The hook gets the resolved path, not the name asked for, and is skipped when the read
    // failed.
    if (bytes && hook) hook(fullPath, *bytes);
    return bytes;
}

std::optional<std::string> FileUtils::getStringFromFile(std::string_view name) const {
    std::string fullPath = fullPathForFilename(name);
    if (fullPath.empty()) {
        logFormat(LogLevel::Warn, kEngineTag, "getStringFromFile: file not found: %.*s", int(name.size()),
                  name.data());
        return std::nullopt;
    }
    auto bytes = readWhole(fullPath);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

void FileUtils::setDataHook(DataHook hook) {
    std::lock_guard lock(mutex_);
    hook_ = std::move(hook);
}

std::string FileUtils::getWritablePath() const {
    std::lock_guard lock(mutex_);
    return writablePath_;
}

// The path cache stays valid here, because the writable folder takes no part in name resolution.
void FileUtils::setWritablePath(std::string path) {
    std::lock_guard lock(mutex_);
    writablePath_ = asFolder(std::move(path));
}

// A relative name that resolves to nothing leaves the folder empty; opening it then fails and ends
// in the same log line as any other unlistable folder.
std::vector<std::string> FileUtils::listFolder(std::string_view path) const {
    std::string folder = isAbsolute(path) ? std::string(path) : fullPathForFilename(path);
    std::vector<std::string> names;
    std::error_code ec;
    // The error_code forms keep the iterator from throwing on open and on each step. An error
    // midway ends the loop, and the names gathered so far are discarded below.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        names.push_back(it->path().filename().string());
    }
    if (ec) {
        logFormat(LogLevel::Warn, kEngineTag, "cannot list folder %.*s: %s", int(path.size()), path.data(),
                  ec.message().c_str());
        return {};
    }
    // Directory order is unspecified, so sorting gives callers the same list on every system.
    std::sort(names.begin(), names.end());
    return names;
}

// The path is used as given: writes go through neither the search paths nor the data hook.
bool FileUtils::writeDataToFile(const std::vector<uint8_t>& bytes, std::string_view fullPath) const {
    return writeWhole(bytes.data(), bytes.size(), fullPath);
}

bool FileUtils::writeStringToFile(std::string_view text, std::string_view fullPath) const {
    return writeWhole(text.data(), text.size(), fullPath);
}

bool FileUtils::createDirectory(std::string_view path) const {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path), ec);
    // create_directories returns false when the folder is already there, so its result is ignored
    // and the folder is checked for instead. If that check finds something else without an error,
    // the log blames a file in the way.
    if (!ec && std::filesystem::is_directory(std::filesystem::path(path), ec)) return true;
    logFormat(LogLevel::Warn, kEngineTag, "cannot create folder %.*s: %s", int(path.size()), path.data(),
              ec ? ec.message().c_str() : "a file is in the way");
    return false;
}

// std::filesystem::remove also deletes an empty folder. For a missing path it returns false with
// no error set, which is why that case stays silent.
bool FileUtils::removeFile(std::string_view path) const {
    std::error_code ec;
    if (std::filesystem::remove(std::filesystem::path(path), ec)) return true;
    if (ec) {
        logFormat(LogLevel::Warn, kEngineTag, "cannot remove %.*s: %s", int(path.size()), path.data(),
                  ec.message().c_str());
    }
    return false;
}

}  // namespace eng
