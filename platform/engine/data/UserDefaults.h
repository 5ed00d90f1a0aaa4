// Saved progress: typed values under string keys, kept in one file under the writable path.
//
// Every setter writes the whole file at once: a temporary file is written and synced, the current file
// becomes the last good copy ("<file>.bak"), the temporary file is renamed over it, and the folder is synced.
// Whatever step fails or wherever the process dies, the file or its copy holds a whole earlier or later
// state; on load a missing or damaged file falls back to the copy, with a log line. A failed save is logged
// and answered false, and the value stays set in memory, so the game goes on and the next save tries again.
//
// Numbers convert between the numeric types on reading (a bool saved as true reads as int 1, an int read as a
// bool is true when non-zero, a float read as an int truncates); a string key read as a number, or a number
// key read as a string, answers the default. A setter replaces both the value and its type.
#pragma once

#include <mutex>
#include <string>
#include <string_view>

#include "platform/engine/data/FileSystemOps.h"
#include "platform/engine/data/UserDefaultsFormat.h"

namespace eng {

class UserDefaults {
public:
    static constexpr const char* kFileName = "UserDefaults.txt";

    // The game's store, opened on first use at the writable path's kFileName.
    static UserDefaults& getInstance();

    // A store on `path`, loaded at once. `ops` must outlive the store; tests pass one that fails on purpose.
    explicit UserDefaults(std::string path, FileSystemOps& ops = FileSystemOps::posix());

    // Drops what is in memory and loads `path`, as a restart would; tests use it to re-open the same file.
    void open(std::string path, FileSystemOps& ops = FileSystemOps::posix());
    std::string path() const;
    // Forgets every value and the file, without touching the disk; a save fails until the next open.
    void close();

    bool getBoolForKey(std::string_view key, bool fallback = false) const;
    int getIntegerForKey(std::string_view key, int fallback = 0) const;
    float getFloatForKey(std::string_view key, float fallback = 0) const;
    double getDoubleForKey(std::string_view key, double fallback = 0) const;
    std::string getStringForKey(std::string_view key, std::string_view fallback = {}) const;
    bool hasKey(std::string_view key) const;

    // Each setter saves at once; false when the save failed (the value is set in memory all the same).
    bool setBoolForKey(std::string_view key, bool value);
    bool setIntegerForKey(std::string_view key, int value);
    bool setFloatForKey(std::string_view key, float value);
    bool setDoubleForKey(std::string_view key, double value);
    bool setStringForKey(std::string_view key, std::string_view value);

    // Saves again when the last save failed; true when the file holds what is in memory.
    bool flush();

private:
    bool set(std::string_view key, DefaultsValue value);
    void load();
    bool save();
    template <class T>
    T number(std::string_view key, T fallback) const;

    mutable std::mutex mutex_;
    std::string path_;
    FileSystemOps* ops_;
    DefaultsMap values_;
    bool mainIsGood_ =
        false;            // the file on disk is a whole state we read or wrote, so it may become the copy
    bool dirty_ = false;  // the last save failed
};

}  // namespace eng
