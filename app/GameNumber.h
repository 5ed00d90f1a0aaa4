// Every scene of the game is named by its game number; the mini-game index is the number minus 5.
#pragma once

#include <string>
#include <string_view>

enum class GameNumber : int {
    None = 0,
    Welcome = 1,
    Select = 2,
    OceanScene = 3,
    DecorateShip = 4,
    SelectShip = 5,
    P001 = 6,
    P002 = 7,
    P003 = 8,
    P004 = 9,
    P005 = 10,
    P006 = 11,
    P007 = 12,
    P008 = 13,
    P009 = 14,
    P010 = 15,
};

constexpr int miniGameIndex(GameNumber n) {
    return int(n) - 5;
}

// The scene's short name on the command line ("ocean", "p004"; any case), or None; and back ("" for None).
GameNumber gameNumberNamed(std::string_view name);
const char* gameNumberName(GameNumber number);
// Every name, comma separated, for usage texts.
std::string gameNumberNames();
