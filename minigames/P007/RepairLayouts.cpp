// RepairLayouts: the eight ships' layouts, tools and slots.
#include "minigames/P007/RepairLayouts.h"

#include <algorithm>

namespace RepairLayouts {

namespace {

const TQLayoutFile kLayouts[kShipCount] = {
    {"game/json/P007_Ship_01.json", "P007"}, {"game/json/P007_Ship_02.json", "P007"},
    {"game/json/P007_Ship_03.json", "P007"}, {"game/json/P007_Ship_04.json", "P007"},
    {"game/json/P007_Ship_05.json", "P007"}, {"game/json/P007_Ship_06.json", "P007"},
    {"game/json/P007_Ship_07.json", "P007"}, {"game/json/P007_Ship_08.json", "P007"},
};

// Constant, so that handles of other files can ask for it while the program starts. 0 ends a list.
constexpr int kTools[kShipCount][5] = {
    {Shower, Scrubber, Glue},          {Shower, Scrubber, Tape},          {Shower, Scrubber, Glue},
    {Shower, Scrubber, Torch, Hammer}, {Shower, Scrubber, Torch, Hammer}, {Shower, Scrubber, Torch, Hammer},
    {Shower, Scrubber, Glue},          {Shower, Scrubber, Torch, Hammer},
};

// As many slots as the ship has tools.
const MiniGame::NumberedNodes<TQSprite> kSlots[kShipCount] = {
    {kLayouts[0], "toolPos_", 2, 1, 3}, {kLayouts[1], "toolPos_", 2, 1, 3},
    {kLayouts[2], "toolPos_", 2, 1, 3}, {kLayouts[3], "toolPos_", 2, 1, 4},
    {kLayouts[4], "toolPos_", 2, 1, 4}, {kLayouts[5], "toolPos_", 2, 1, 4},
    {kLayouts[6], "toolPos_", 2, 1, 3}, {kLayouts[7], "toolPos_", 2, 1, 4},
};

}  // namespace

const TQLayoutFile& layout(int shipTag) {
    return kLayouts[shipTag - 1];
}

std::vector<int> tools(int shipTag) {
    std::vector<int> list;
    for (const int* type = kTools[shipTag - 1]; *type; ++type)
        list.push_back(*type);
    return list;
}

const MiniGame::NumberedNodes<TQSprite>& slots(int shipTag) {
    return kSlots[shipTag - 1];
}

std::vector<int> shipsWith(int type) {
    std::vector<int> ships;
    for (int ship = 1; ship <= kShipCount; ++ship) {
        if (std::count(std::begin(kTools[ship - 1]), std::end(kTools[ship - 1]), type)) ships.push_back(ship);
    }
    return ships;
}

}  // namespace RepairLayouts
