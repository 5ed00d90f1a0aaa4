// The table of ship types.
#include "ship/ShipTypes.h"

#include <cstdio>

#include "ship/ShipBase.h"

namespace {

constexpr const char* kSkeletonFolder = "game/skeleton/chuan/chuan/chuan";
constexpr const char* kLayerSuffixes[] = {"", "-1", "-2"};

}  // namespace

ShipLayerFiles shipLayerFiles(int shipTag, int layer) {
    char number[16];
    std::snprintf(number, sizeof number, "%02d", shipTag);
    std::string base =
        std::string(kSkeletonFolder) + number + kLayerSuffixes[layer < 0 || layer > 2 ? 0 : layer];
    return {base, base + ".json", base + ".atlas"};
}

float shipLayerDivisor(int shipTag) {
    switch (shipTag) {
        case 1:
            return 2.2f;
        case 2:
            return 2.8f;
        default:
            return 2.0f;
    }
}

int shipPetZOrder(int shipTag) {
    return shipTag == 2 || shipTag == 3 ? -1 : 1;
}

template <int Tag>
ShipBase* ShipOfType<Tag>::getInstance() {
    return ShipBase::sharedShip(Tag);
}

template class ShipOfType<1>;
template class ShipOfType<2>;
template class ShipOfType<3>;
template class ShipOfType<4>;
template class ShipOfType<5>;
template class ShipOfType<6>;
template class ShipOfType<7>;
template class ShipOfType<8>;
