// Scrambling settings: the built-in values, the settings file, the environment and the bounds check.
//
// The file and the environment share one list of fields, so a value has the same spelling rules wherever it
// comes from. Messages name the setting and never repeat what was read, because what was read may be the key.
#include "framework/HXScrambleSettings.h"

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <string_view>

namespace {

constexpr const char* kSettingsFileVariable = "MIVEL_SCRAMBLE_SETTINGS";

// The whole text must be one decimal number: from_chars skips no blanks, takes no plus sign and
// reports a number beyond 32 bits as an error. For "12x" it stops at the x, short of the end, and
// `out` may already hold 12, so callers must not use it after false.
bool parseInt(std::string_view text, int32_t& out) {
    const char* end = text.data() + text.size();
    auto [stop, ec] = std::from_chars(text.data(), end, out);
    return !text.empty() && ec == std::errc() && stop == end;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool parseMarker(std::string_view text, std::array<uint8_t, 3>& out) {
    if (text.size() != 2 * out.size()) return false;
    std::array<uint8_t, 3> bytes;
    for (size_t i = 0; i < bytes.size(); ++i) {
        int high = hexDigit(text[2 * i]), low = hexDigit(text[2 * i + 1]);
        if (high < 0 || low < 0) return false;
        bytes[i] = uint8_t(high * 16 + low);
    }
    // Written only once all six digits are read, so a bad digit leaves the marker as it was. A
    // pair such as "1f" gives 1 * 16 + 15 = 31.
    out = bytes;
    return true;
}

struct Field {
    const char* name;      // in the settings file
    const char* variable;  // in the environment
    const char* expected;  // what a readable value looks like, for messages
    // Checks the spelling only; bounds are left to validate. An empty key is accepted here and
    // refused there.
    bool (*assign)(HXScrambleSettings&, std::string_view);
};

const Field kFields[] = {
    {"key", "MIVEL_SCRAMBLE_KEY", "text",
     [](HXScrambleSettings& s, std::string_view v) {
         s.key = v;
         return true;
     }},
    {"marker", "MIVEL_SCRAMBLE_MARKER", "6 hex digits",
     [](HXScrambleSettings& s, std::string_view v) { return parseMarker(v, s.marker); }},
    {"start", "MIVEL_SCRAMBLE_START", "a 32-bit integer",
     [](HXScrambleSettings& s, std::string_view v) { return parseInt(v, s.start); }},
    {"table_modulus", "MIVEL_SCRAMBLE_TABLE_MODULUS", "a 32-bit integer",
     [](HXScrambleSettings& s, std::string_view v) { return parseInt(v, s.tableModulus); }},
    {"index_base", "MIVEL_SCRAMBLE_INDEX_BASE", "a 32-bit integer",
     [](HXScrambleSettings& s, std::string_view v) { return parseInt(v, s.indexBase); }},
    {"index_step", "MIVEL_SCRAMBLE_INDEX_STEP", "a 32-bit integer",
     [](HXScrambleSettings& s, std::string_view v) { return parseInt(v, s.indexStep); }},
    {"result_modulus", "MIVEL_SCRAMBLE_RESULT_MODULUS", "a 32-bit integer",
     [](HXScrambleSettings& s, std::string_view v) { return parseInt(v, s.resultModulus); }},
};

std::string_view trim(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n";
    size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    // The view points into the caller's text and lasts only as long as that does.
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

}  // namespace

HXScrambleSettings HXScrambleSettings::builtIn() {
    HXScrambleSettings s;
    s.key = "0Br1kruulSFHex56ZnjLlOgMSWwcVx8U";
    s.marker = {0x9D, 0x2C, 0xE7};
    s.start = 1009;
    s.tableModulus = 241;
    s.indexBase = 199;
    s.indexStep = 53;
    s.resultModulus = 251;
    return s;
}

std::optional<HXScrambleSettings> HXScrambleSettings::load(std::string& error, const std::string& file) {
    HXScrambleSettings s = builtIn();
    std::string path = file;
    // An explicit file wins over the variable, and a variable set to nothing counts as no file.
    if (const char* named = std::getenv(kSettingsFileVariable); path.empty() && named) path = named;
    if (!path.empty() && !s.readFile(path, error)) return std::nullopt;
    if (!s.readEnvironment(error)) return std::nullopt;
    // Checked once, after the last override, so a variable can complete a file value: index_base
    // 250 fails with the built-in step (250 + 53 = 303) but passes when the variable sets the step
    // to 7.
    error = s.validate();
    if (!error.empty()) return std::nullopt;
    return s;
}

// Values are assigned line by line, so false leaves the earlier lines applied; load then drops the
// whole object. A name given twice keeps its last value.
bool HXScrambleSettings::readFile(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read the settings file " + path;
        return false;
    }
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        std::string_view text = trim(line);
        if (text.empty() || text.front() == '#') continue;
        std::string where = path + ":" + std::to_string(number) + ": ";
        // The first '=' splits the line; later ones belong to the value, as does a '#' that does
        // not open the line.
        size_t equals = text.find('=');
        if (equals == std::string_view::npos) {
            error = where + "expected name = value";
            return false;
        }
        std::string_view name = trim(text.substr(0, equals));
        const Field* field = nullptr;
        for (const Field& f : kFields)
            if (name == f.name) field = &f;
        if (!field) {
            error = where + "unknown setting '" + std::string(name) + "'";
            return false;
        }
        // Trimmed, so a key from the file cannot begin or end with blanks. readEnvironment passes
        // its text as it is.
        if (!field->assign(*this, trim(text.substr(equals + 1)))) {
            error = where + field->name + " is not " + field->expected;
            return false;
        }
    }
    // getline ends the loop at the end of the file and on a read error alike; only bad() tells the
    // two apart.
    if (in.bad()) {
        error = "cannot read the settings file " + path;
        return false;
    }
    return true;
}

bool HXScrambleSettings::readEnvironment(std::string& error) {
    for (const Field& f : kFields) {
        const char* value = std::getenv(f.variable);
        // Set but empty still counts as set: a number or the marker is then unreadable, and an
        // empty key fails in validate.
        if (value && !f.assign(*this, value)) {
            error = std::string(f.variable) + " is not " + f.expected;
            return false;
        }
    }
    return true;
}

std::string HXScrambleSettings::validate() const {
    if (key.empty()) return "the key is empty";
    if (tableModulus < 1) return "the table modulus must be at least 1";
    if (indexBase < 1) return "the index base must be at least 1";
    if (indexStep < 1) return "the index step must be at least 1";
    // The largest divisor is base + step - 1, so the largest table index is base + step - 2, which
    // is 255 at the limit of 257. The sum is taken in 64 bits because two large 32-bit values
    // would overflow.
    if (int64_t(indexBase) + indexStep > 257)
        return "index base + index step must not exceed 257, or the table index would reach 256";
    if (resultModulus < 1) return "the result modulus must be at least 1";
    return {};
}
