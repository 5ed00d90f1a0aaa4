// Physics body files written by the physics tests: a small builder of the property-list text, so each case
// states only the entry it is about.
#pragma once

#include <string>
#include <vector>

namespace mivel::test {

// A fixture entry with every key of a good one, of `type`, plus `shape` (the "polygons" or "circle" member);
// `override` replaces or adds keys (a key given there is left out of the defaults).
inline std::string fixtureEntry(const std::string& type, const std::string& shape,
                                const std::vector<std::pair<std::string, std::string>>& override = {}) {
    std::vector<std::pair<std::string, std::string>> keys = {
        {"filter_categoryBits", "<integer>1</integer>"},
        {"filter_maskBits", "<integer>65535</integer>"},
        {"filter_groupIndex", "<integer>0</integer>"},
        {"friction", "<real>0.2</real>"},
        {"density", "<real>1</real>"},
        {"restitution", "<real>0</real>"},
        {"isSensor", "<false/>"},
        {"userdataCbValue", "<string></string>"},
        {"fixture_type", "<string>" + type + "</string>"},
    };
    std::string text = "<dict>";
    for (const auto& [key, value] : keys) {
        bool replaced = false;
        for (const auto& o : override)
            replaced = replaced || o.first == key;
        if (!replaced) text += "<key>" + key + "</key>" + value;
    }
    for (const auto& [key, value] : override) {
        if (!value.empty()) text += "<key>" + key + "</key>" + value;
    }
    return text + shape + "</dict>";
}

// A "polygons" member of one polygon per list of "{x,y}" texts.
inline std::string polygons(const std::vector<std::vector<std::string>>& list) {
    std::string text = "<key>polygons</key><array>";
    for (const auto& polygon : list) {
        text += "<array>";
        for (const std::string& point : polygon)
            text += "<string>" + point + "</string>";
        text += "</array>";
    }
    return text + "</array>";
}

inline std::string circle(const std::string& radius, const std::string& position) {
    return "<key>circle</key><dict><key>radius</key><real>" + radius + "</real><key>position</key><string>" +
           position + "</string></dict>";
}

inline const std::vector<std::string> kSquare = {"{-16,-16}", "{16,-16}", "{16,16}", "{-16,16}"};

// A body file with one body `name` whose fixture entries are `entries`, at `ratio`.
inline std::string bodyFile(const std::string& name, const std::vector<std::string>& entries,
                            const std::string& ratio = "<real>32</real>",
                            const std::string& anchor = "<string>{0.5,0.25}</string>") {
    std::string text =
        "<plist version=\"1.0\"><dict><key>metadata</key><dict><key>format</key><integer>1</integer>";
    if (!ratio.empty()) text += "<key>ptm_ratio</key>" + ratio;
    text += "</dict><key>bodies</key><dict><key>" + name + "</key><dict>";
    if (!anchor.empty()) text += "<key>anchorpoint</key>" + anchor;
    text += "<key>fixtures</key><array>";
    for (const std::string& e : entries)
        text += e;
    return text + "</array></dict></dict></dict></plist>";
}

}  // namespace mivel::test
