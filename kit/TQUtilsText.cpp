// Text and file-name helpers.
#include <cstdio>
#include <cstring>

#include "kit/TQUtils.h"

// Pads with zeros to the given width: "img", 7 and 3 give "img007". A minus sign takes one place
// of the width, so -7 gives "-07". The number part is cut at 31 characters.
std::string TQUtils::stringAddInt(const std::string& text, int number, int digits) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%0*d", digits, number);
    return text + buffer;
}

bool TQUtils::replace(std::string& text, const std::string& from, const std::string& to) {
    // An empty search text would match at position 0, so it is refused.
    if (from.empty()) return false;
    size_t at = text.find(from);
    if (at == std::string::npos) return false;
    text.replace(at, from.size(), to);
    return true;
}

// Replaces until nothing is left to find, so "//" to "/" turns "a///b" into "a//b" and then "a/b".
bool TQUtils::replaceAll(std::string& text, const std::string& from, const std::string& to) {
    if (from.empty()) return false;
    bool any = false;
    // With "a" to "ab", the text "aa" becomes "abab": the search resumes behind each inserted
    // piece.
    if (to.find(from) != std::string::npos) {
        // Restarting from the start would never end; one pass, continuing after each replacement.
        for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
            text.replace(at, from.size(), to);
            any = true;
        }
        return any;
    }
    // Each search starts again from the start, so replacements that form a new occurrence are caught too.
    while (replace(text, from, to))
        any = true;
    return any;
}

// Null arguments count as empty texts, so a null search text returns the input unchanged.
std::string TQUtils::replace(const char* text, const char* from, const char* to) {
    std::string s = text ? text : "";
    replace(s, from ? from : "", to ? to : "");
    return s;
}

std::string TQUtils::replaceAll(const char* text, const char* from, const char* to) {
    std::string s = text ? text : "";
    replaceAll(s, from ? from : "", to ? to : "");
    return s;
}

bool TQUtils::startWith(const std::string& text, const std::string& prefix) {
    return text.find(prefix) == 0;
}

// The last occurrence has to end exactly where the text ends; an empty suffix is accepted.
bool TQUtils::endWith(const std::string& text, const std::string& suffix) {
    size_t at = text.rfind(suffix);
    return at != std::string::npos && at + suffix.size() == text.size();
}

bool TQUtils::equals(const std::string& text, const std::string& other) {
    return text == other;
}

// "img", 3, 8 and 2 give img08.png, img09.png and img10.png. The caller owns the list and every
// name in it, and hands both back through deleteFileList. A count of 0 or less gives null.
char** TQUtils::createFileList(const char* prefix, int count, int firstNumber, int digits) {
    constexpr size_t kMaxName = 100;  // 99 bytes and the terminator; longer names are cut
    if (count <= 0) return nullptr;
    char** list = new char*[size_t(count)];
    for (int i = 0; i < count; ++i) {
        list[i] = new char[kMaxName];
        std::snprintf(list[i], kMaxName, "%s%0*d.png", prefix ? prefix : "", digits, firstNumber + i);
    }
    return list;
}

// The count must be the one the list was created with: a smaller one leaks names, a larger one
// reads past the list.
void TQUtils::deleteFileList(char** list, int count) {
    if (!list) return;
    for (int i = 0; i < count; ++i)
        delete[] list[i];
    delete[] list;
}

// Cuts from the last occurrence of the suffix up to the extension, including what stands between:
// "hero_on12.png" without "_on" is "hero.png". A name without a dot, or with the suffix only in a
// folder part, comes back unchanged.
std::string TQUtils::removeFileSuffix(const std::string& name, const std::string& suffix) {
    if (suffix.empty()) return name;
    size_t at = name.rfind(suffix);
    size_t dot = name.rfind('.');
    if (at == std::string::npos || dot == std::string::npos) return name;
    if (name.find('/', at) != std::string::npos) return name;
    std::string out = name;
    // When the last dot lies before the suffix, no extension follows it, so the cut runs to the
    // end.
    size_t end = dot < at ? out.size() : dot;
    out.erase(at, end - at);
    return out;
}

// Removing the old suffix first lets repeated calls replace it: "hero_on1.png" with "_on" and "2"
// becomes "hero_on2.png". A name without a dot gets no suffix.
std::string TQUtils::addFileSuffix(const std::string& name, const std::string& suffix,
                                   const std::string& extra) {
    std::string out = removeFileSuffix(name, suffix);
    size_t dot = out.rfind('.');
    if (dot == std::string::npos) return out;
    out.insert(dot, suffix + extra);
    return out;
}

std::string TQUtils::addFileSuffix(const std::string& name, const std::string& suffix, int extra) {
    return addFileSuffix(name, suffix, std::to_string(extra));
}

// The closing slash is kept, so a file name can be appended directly: "a/b.png" gives "a/".
std::string TQUtils::getFilePath(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}
