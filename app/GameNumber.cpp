// The scenes' names on the player's command line, beside their numbers.
#include "app/GameNumber.h"

#include <algorithm>
#include <cctype>
#include <iterator>

namespace {

// Translates scene names to game numbers and back by searching one table from the front. The same
// table gives the list for usage texts, in table order, so a scene added to it is known to all
// three functions at once.
struct NamedScene {
    const char* name;
    GameNumber number;
};

constexpr NamedScene kNames[] = {
    {"welcome", GameNumber::Welcome},
    {"select", GameNumber::Select},
    {"ocean", GameNumber::OceanScene},
    {"decorate", GameNumber::DecorateShip},
    {"selectship", GameNumber::SelectShip},
    {"p001", GameNumber::P001},
    {"p002", GameNumber::P002},
    {"p003", GameNumber::P003},
    {"p004", GameNumber::P004},
    {"p005", GameNumber::P005},
    {"p006", GameNumber::P006},
    {"p007", GameNumber::P007},
    {"p008", GameNumber::P008},
    {"p009", GameNumber::P009},
    {"p010", GameNumber::P010},
};

bool sameName(std::string_view a, const char* b) {
    // Only the given name is lowered, so the table's names must be in lower case. The lengths are
    // compared too: "P004" matches "p004", but "p00" matches nothing. The cast keeps tolower
    // defined for bytes above 127.
    return std::equal(a.begin(), a.end(), b, b + std::char_traits<char>::length(b),
                      [](char x, char y) { return std::tolower((unsigned char)x) == y; });
}

}  // namespace

GameNumber gameNumberNamed(std::string_view name) {
    for (const NamedScene& scene : kNames) {
        if (sameName(name, scene.name)) return scene.number;
    }
    return GameNumber::None;
}

const char* gameNumberName(GameNumber number) {
    auto found = std::find_if(std::begin(kNames), std::end(kNames),
                              [&](const NamedScene& scene) { return scene.number == number; });
    return found == std::end(kNames) ? "" : found->name;
}

std::string gameNumberNames() {
    std::string names;
    for (const NamedScene& scene : kNames) {
        if (!names.empty()) names += ", ";
        names += scene.name;
    }
    return names;
}
