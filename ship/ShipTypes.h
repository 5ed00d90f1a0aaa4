// The eight ship types: their skeleton files, where their layers sit, the names their layers are played and
// searched by, and the names Ship_1 to Ship_8.
//
// The types differ only by data, so one table holds them and each name hands out the ship of its tag. Layer 0
// is the hull ("chuanNN"), layer 1 the ornament layer ("chuanNN-1"), layer 2 the top layer ("chuanNN-2"),
// with NN the tag in two digits. The table is also the asset need of every file, animation, bone and slot
// below, for all eight types at once.
#pragma once

#include <string>

class ShipBase;

// What the ship and the scenes play on all three layers.
namespace ShipAnimations {
inline constexpr const char* kIdle = "aniIdle";
inline constexpr const char* kTop = "aniBeida";  // the top layer's own loop
inline constexpr const char* kStandby = "aniStandby";
inline constexpr const char* kMobile = "aniMobile";
inline constexpr const char* kFlash = "aniFlash";
inline constexpr const char* kNot = "aniNot";
inline constexpr const char* kOverload = "aniOverload";
inline constexpr const char* kAll[] = {kIdle, kTop, kStandby, kMobile, kFlash, kNot, kOverload};
}  // namespace ShipAnimations

// What the ship finds by name in its layers.
namespace ShipBones {
inline constexpr const char* kRoot = "root";
inline constexpr const char* kHull = "bone";  // on the hull and on the ornament layer
inline constexpr const char* kPet = "man";
inline constexpr const char* kCargo[] = {"cargo01", "cargo02", "cargo03", "cargo04", "cargo05"};
// The ornament layer's bounding box around the hull.
inline constexpr const char* kBoxSlot = "box";
}  // namespace ShipBones

struct ShipLayerFiles {
    std::string base;  // without extension
    std::string json;
    std::string atlas;
};

ShipLayerFiles shipLayerFiles(int shipTag, int layer);
// The layers sit at (frame width / k, 0).
float shipLayerDivisor(int shipTag);
// The pet's local z among the ship's children: behind the hull on types 2 and 3.
int shipPetZOrder(int shipTag);

template <int Tag>
class ShipOfType {
public:
    static_assert(Tag >= 1 && Tag <= 8);
    static constexpr int kTag = Tag;
    static ShipBase* getInstance();
};

using Ship_1 = ShipOfType<1>;
using Ship_2 = ShipOfType<2>;
using Ship_3 = ShipOfType<3>;
using Ship_4 = ShipOfType<4>;
using Ship_5 = ShipOfType<5>;
using Ship_6 = ShipOfType<6>;
using Ship_7 = ShipOfType<7>;
using Ship_8 = ShipOfType<8>;
