// The table of ship types, and the asset need it stands for.
#include "ship/ShipTypes.h"

#include <cstdio>

#include "kit/TQAssetNeeds.h"
#include "ship/ShipBase.h"
#include "ship/ShipMarks.h"

namespace {

// The last part is the start of the file name, not a folder: tag 3 with layer 1 gives
// ".../chuan/chuan03-1".
constexpr const char* kSkeletonFolder = "game/skeleton/chuan/chuan/chuan";
constexpr const char* kLayerSuffixes[] = {"", "-1", "-2"};

// Three layers of eight types, each with the same animations: one need for the whole table, built from the
// same function the ship loads its layers with.
class ShipTypeNeeds : public TQAssetNeed {
public:
    // Each type adds 6 files, 21 animation names (3 layers of 7) and 10 bone and slot names. The
    // bones and the slot are asked only of the layer they are looked up in.
    void addTo(TQNeedList& list) const override {
        using Kind = TQNameNeed::Kind;
        for (int tag = 1; tag <= ShipMarks::kShipCount; ++tag) {
            for (int layer = 0; layer < 3; ++layer) {
                ShipLayerFiles files = shipLayerFiles(tag, layer);
                list.files.push_back({files.json, TQAssetKind::Skeleton});
                list.files.push_back({files.atlas, TQAssetKind::Any});
                for (const char* animation : ShipAnimations::kAll)
                    list.names.push_back({Kind::SkeletonAnimation, files.base, animation, {}});
            }
            std::string hull = shipLayerFiles(tag, 0).base, ornaments = shipLayerFiles(tag, 1).base;
            for (const char* bone : {ShipBones::kRoot, ShipBones::kHull, ShipBones::kPet})
                list.names.push_back({Kind::SkeletonBone, hull, bone, {}});
            for (const char* bone : ShipBones::kCargo)
                list.names.push_back({Kind::SkeletonBone, hull, bone, {}});
            list.names.push_back({Kind::SkeletonBone, ornaments, ShipBones::kHull, {}});
            list.names.push_back({Kind::SkeletonSlot, ornaments, ShipBones::kBoxSlot, {}});
        }
    }
};

const ShipTypeNeeds kShipTypeNeeds{};

}  // namespace

ShipLayerFiles shipLayerFiles(int shipTag, int layer) {
    // Room for any int: the longest, -2147483648, takes 11 characters and the terminator.
    char number[16];
    std::snprintf(number, sizeof number, "%02d", shipTag);
    // A layer outside 0 to 2 falls back to the hull's empty suffix instead of reading past the
    // three suffixes. The tag itself is not checked.
    std::string base =
        std::string(kSkeletonFolder) + number + kLayerSuffixes[layer < 0 || layer > 2 ? 0 : layer];
    return {base, base + ".json", base + ".atlas"};
}

// A larger divisor puts the layers further left: in a frame 616 wide, type 1 sits at 280, type 2
// at 220 and the others at 308.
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

// The body lives here, so other files can link only against the instantiations below. A ninth type
// needs a line there and a wider static_assert in the header.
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
