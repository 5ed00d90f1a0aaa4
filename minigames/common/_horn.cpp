// _horn: the ship's horn in a boarding game, and the way to the ocean after it has blown.
#include "minigames/common/_horn.h"

#include "app/Loading.h"
#include "kit/TQSkeletonAnimation.h"
#include "ship/ShipHorn.h"

namespace {

constexpr int kZOrder = 50;
constexpr const char* kOceanKey = "gotoOceanScene";

}  // namespace

TQSkeletonAnimation* _horn::create(eng::Node* parent, std::function<void()> onBlow) {
    ShipHorn::Hooks hooks;
    hooks.onBlow = std::move(onBlow);
    // The horn is the parent's child: the parent outlives the horn's listeners.
    hooks.onBlown = [parent] {
        parent->scheduleOnce([](float) { Loading::gotoScene(GameNumber::OceanScene, nullptr); }, kOceanDelay,
                             kOceanKey);
    };
    return ShipHorn::create(parent, kZOrder, std::move(hooks));
}
