// Finding the system font once and remembering the path.
#include "platform/engine/render/SystemFont.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/engine/base/Log.h"

namespace eng {
namespace {

// Picks one font file for labels: a fixed path is tried first, then a walk through the font
// folder, and the result is kept for the rest of the process. An unreadable folder throws nothing;
// when no font turns up, the outcome is a log line and an empty path.
constexpr const char* kFontFolder = "/usr/share/fonts";
constexpr const char* kPreferred = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

bool isFontFile(const std::filesystem::path& path) {
    std::string ext = path.extension().string();
    // Lets .TTF match as well as .ttf. The unsigned char parameter matters because tolower is
    // undefined for negative values.
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return ext == ".ttf" || ext == ".otf";
}

std::string search() {
    namespace fs = std::filesystem;
    std::error_code error;
    if (fs::is_regular_file(kPreferred, error)) return kPreferred;
    std::vector<fs::path> fonts;
    for (fs::recursive_directory_iterator
             it(kFontFolder, fs::directory_options::skip_permission_denied, error),
         end;
         !error && it != end; it.increment(error)) {
        if (it->is_regular_file(error) && isFontFile(it->path())) fonts.push_back(it->path());
    }
    // Directory iteration has no specified order, so the fallback choice needs the sort to be
    // repeatable.
    std::sort(fonts.begin(), fonts.end());
    auto dejavu = std::find_if(fonts.begin(), fonts.end(),
                               [](const fs::path& p) { return p.filename() == "DejaVuSans.ttf"; });
    if (dejavu != fonts.end()) return dejavu->string();
    if (!fonts.empty()) return fonts.front().string();
    logFormat(LogLevel::Error, kEngineTag, "Label: no font under %s; text cannot be drawn", kFontFolder);
    return {};
}

}  // namespace

const std::string& systemFontPath() {
    // An empty result is remembered too, so a font installed later is noticed only after a
    // restart.
    static const std::string path = search();
    return path;
}

}  // namespace eng
