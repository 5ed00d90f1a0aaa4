// The user-defaults store and its save protocol.
#include "platform/engine/data/UserDefaults.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstring>
#include <type_traits>

#include "platform/engine/base/Log.h"
#include "platform/engine/base/ResetRegistry.h"
#include "platform/engine/data/FileUtils.h"

namespace eng {
namespace {

// Keeps the settings map in memory under one mutex and writes it out whole on each change. A
// setter goes through `set` to `save`, which replaces the file by way of a temporary one and a
// backup; `open` goes to `load`, which reads the file or else the backup. Two flags link these
// steps: `mainIsGood_` says whether the current file may become the backup, and `dirty_` makes
// `flush` try a failed save again. `load` and `save` do not lock, so their callers must hold the
// mutex.
std::string folderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    // "/a.txt" has its only slash at 0, where the substring would be empty, so the root is named
    // outright.
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The branch is chosen at compile time, because a cast from a string to a number would not
// compile. Floating values are clamped before becoming int, since an out-of-range cast is
// undefined: 3e9 gives INT_MAX and -2.9 gives -2.
template <class T, class V>
T convert(const V& v, T fallback) {
    if constexpr (std::is_same_v<V, std::string>) {
        return fallback;
    } else if constexpr (std::is_same_v<T, int> && std::is_floating_point_v<V>) {
        if (std::isnan(v)) return fallback;
        if (v <= V(INT_MIN)) return INT_MIN;
        if (v >= V(INT_MAX)) return INT_MAX;
        return int(v);
    } else {
        return static_cast<T>(v);
    }
}

}  // namespace

namespace {
const ResetHook kResetDefaults("saved defaults", ResetStage::Engine,
                               [] { UserDefaults::getInstance().close(); });
}  // namespace

void UserDefaults::close() {
    std::lock_guard lock(mutex_);
    path_.clear();
    // Lets go of the caller's `ops`, which need not outlive the store once it is closed.
    ops_ = &FileSystemOps::posix();
    values_.clear();
}

// The static is built once, so the writable path is read on the first call alone, and a closed
// store stays closed until `open` is called. The name is appended without a separator, so the path
// must end in a slash.
UserDefaults& UserDefaults::getInstance() {
    static UserDefaults defaults(FileUtils::getInstance().getWritablePath() + kFileName);
    return defaults;
}

UserDefaults::UserDefaults(std::string path, FileSystemOps& ops) {
    open(std::move(path), ops);
}

void UserDefaults::open(std::string path, FileSystemOps& ops) {
    std::lock_guard lock(mutex_);
    path_ = std::move(path);
    ops_ = &ops;
    // Comes last because `load` uses both the path and `ops_`.
    load();
}

std::string UserDefaults::path() const {
    std::lock_guard lock(mutex_);
    return path_;
}

// Clears the map and flags first, so a failed load leaves an empty store rather than the previous
// values.
void UserDefaults::load() {
    values_.clear();
    mainIsGood_ = false;
    dirty_ = false;
    std::optional<std::string> main = ops_->readFile(path_);
    if (main) {
        if (auto values = decodeDefaults(*main)) {
            values_ = std::move(*values);
            mainIsGood_ = true;
            return;
        }
    }
    // `mainIsGood_` stays false from here on, so the next save leaves this backup in place instead
    // of overwriting it with a damaged file. A missing main file with a backup is what a stop
    // between the two renames in `save` leaves.
    std::optional<std::string> copy = ops_->readFile(path_ + ".bak");
    if (!main && !copy) return;  // the first run
    std::optional<DefaultsMap> fromCopy = copy ? decodeDefaults(*copy) : std::nullopt;
    const char* problem = main ? "is damaged" : "is missing";
    if (fromCopy) {
        values_ = std::move(*fromCopy);
        logFormat(LogLevel::Warn, kEngineTag, "UserDefaults: %s %s; loaded the last good copy", path_.c_str(),
                  problem);
    } else {
        logFormat(LogLevel::Warn, kEngineTag,
                  "UserDefaults: %s %s and has no good copy; starting from defaults", path_.c_str(), problem);
    }
}

bool UserDefaults::save() {
    const std::string text = encodeDefaults(values_);
    // The temporary file sits beside the target because a rename cannot cross file systems.
    const std::string folder = folderOf(path_), temporary = path_ + ".tmp", copy = path_ + ".bak";
    int fd = -1;
    auto fail = [&](const char* step) {
        // errno is taken first, as the clean-up calls below may change it.
        int error = errno;
        if (fd >= 0) ops_->close(fd);
        ops_->remove(temporary);
        dirty_ = true;
        logFormat(LogLevel::Error, kEngineTag, "UserDefaults: saving %s failed at %s: %s", path_.c_str(),
                  step, std::strerror(error));
        return false;
    };
    if (!ops_->createFolders(folder)) return fail("creating the folder");
    if ((fd = ops_->openForWrite(temporary)) < 0) return fail("open");
    if (!ops_->write(fd, text)) return fail("write");
    // The bytes must reach the disk before the rename, or a crash could leave the final name on an
    // incomplete file.
    if (!ops_->fsync(fd)) return fail("fsync");
    bool closed = ops_->close(fd);
    // Cleared before the result is checked, so that `fail` does not close the descriptor a second
    // time.
    fd = -1;
    if (!closed) return fail("close");
    // A file we did not read or write whole (damaged, or someone else's) must not replace the good copy.
    if (mainIsGood_) {
        // ENOENT means the file has gone since it was read or written; there is nothing to back
        // up, and the save goes on.
        if (!ops_->rename(path_, copy) && errno != ENOENT) return fail("rename to the copy");
        // The main file has moved away. If the next rename fails, a retry skips the backup step
        // and keeps the copy just made.
        mainIsGood_ = false;
    }
    if (!ops_->rename(temporary, path_)) return fail("rename");
    // Set before the folder sync, because the file is already whole even if that sync fails;
    // `dirty_` then still asks for another save.
    mainIsGood_ = true;
    // The renames are durable only once the folder itself is synced.
    if ((fd = ops_->openFolder(folder)) < 0) return fail("opening the folder");
    if (!ops_->fsync(fd)) return fail("folder fsync");
    ops_->close(fd);
    dirty_ = false;
    return true;
}

// Holds the lock through the disk work, so readers on other threads wait for the save to finish.
bool UserDefaults::set(std::string_view key, DefaultsValue value) {
    std::lock_guard lock(mutex_);
    if (auto it = values_.find(key); it != values_.end()) {
        it->second = std::move(value);
    } else {
        values_.emplace(std::string(key), std::move(value));
    }
    return save();
}

bool UserDefaults::flush() {
    std::lock_guard lock(mutex_);
    return !dirty_ || save();
}

// The getters pass just a fallback, and its type picks T and so the conversion.
template <class T>
T UserDefaults::number(std::string_view key, T fallback) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    return std::visit([&](const auto& v) { return convert<T>(v, fallback); }, it->second);
}

bool UserDefaults::getBoolForKey(std::string_view key, bool fallback) const {
    return number(key, fallback);
}
int UserDefaults::getIntegerForKey(std::string_view key, int fallback) const {
    return number(key, fallback);
}
float UserDefaults::getFloatForKey(std::string_view key, float fallback) const {
    return number(key, fallback);
}
double UserDefaults::getDoubleForKey(std::string_view key, double fallback) const {
    return number(key, fallback);
}

// Returns a copy, since a reference into the map could be changed by another thread once the lock
// is released.
std::string UserDefaults::getStringForKey(std::string_view key, std::string_view fallback) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end() || !std::holds_alternative<std::string>(it->second)) return std::string(fallback);
    return std::get<std::string>(it->second);
}

bool UserDefaults::hasKey(std::string_view key) const {
    std::lock_guard lock(mutex_);
    return values_.find(key) != values_.end();
}

bool UserDefaults::setBoolForKey(std::string_view key, bool value) {
    return set(key, value);
}
bool UserDefaults::setIntegerForKey(std::string_view key, int value) {
    return set(key, value);
}
bool UserDefaults::setFloatForKey(std::string_view key, float value) {
    return set(key, value);
}
bool UserDefaults::setDoubleForKey(std::string_view key, double value) {
    return set(key, value);
}
bool UserDefaults::setStringForKey(std::string_view key, std::string_view value) {
    // The string is built by hand because a string_view does not convert to one implicitly.
    return set(key, std::string(value));
}

}  // namespace eng
