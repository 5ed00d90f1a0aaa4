// Folders, copies and dates.
#include <ctime>
#include <fstream>

#include "kit/TQLog.h"
#include "kit/TQUtils.h"
#include "platform/engine/base/Clock.h"
#include "platform/engine/data/FileUtils.h"

// Builds folders under the game's writable path, copies files and formats the local time for use
// in file names. A subfolder is walked level by level and created on the way, so the returned path
// can take a file name directly.
bool TQUtils::fileExists(const std::string& path) {
    return eng::FileUtils::getInstance().isFileExist(path);
}

std::string TQUtils::getWritableFolderPath(const std::string& subfolder) {
    eng::FileUtils& files = eng::FileUtils::getInstance();
    std::string path = files.getWritablePath();
    if (!path.empty() && path.back() != '/') path += '/';
    std::string rest = subfolder;
    if (!rest.empty() && rest.back() != '/') rest += '/';
    size_t start = 0;
    while (start < rest.size()) {
        // `rest` ends in a slash, so this search always succeeds. Without that slash, `start`
        // would wrap back to 0 and the loop would not end.
        size_t slash = rest.find('/', start);
        std::string level = rest.substr(start, slash - start);
        start = slash + 1;
        // Skips what doubled slashes and dots leave: "a//./b" gives "a/b/".
        if (level.empty() || level == ".") continue;
        if (level == "..") {
            // The writable folder is the game's own; nothing may climb out of it.
            TQ_LOG("refusing the folder level '..' in %s", subfolder.c_str());
            continue;
        }
        path += level + "/";
        // A failure is only logged; the path is still returned.
        if (!files.isDirectoryExist(path) && !files.createDirectory(path))
            TQ_LOG("cannot create %s", path.c_str());
    }
    return path;
}

std::string TQUtils::getCachesFolderPath(const std::string& subfolder) {
    return getWritableFolderPath(subfolder);
}

bool TQUtils::copyFile(const std::string& from, const std::string& to) {
    std::ifstream in(from, std::ios::binary);
    if (!in) return false;
    std::ofstream out(to, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << in.rdbuf();
    // Pushes out buffered bytes so a late write error shows in the result.
    out.flush();
    return bool(out);
}

std::string TQUtils::getSystemYMDHMS() {
    std::time_t now = std::time_t(eng::Clock::seconds());
    std::tm local{};
    localtime_r(&now, &local);
    char buffer[32];
    // Fourteen digits and the terminator fit the buffer easily.
    std::strftime(buffer, sizeof buffer, "%Y%m%d%H%M%S", &local);
    return buffer;
}
