// The mix table.
#include "platform/skeleton/AnimationStateData.h"

#include <string>

#include "platform/skeleton/Diagnostics.h"
#include "platform/skeleton/SkeletonData.h"

namespace skel {

bool AnimationStateData::setMix(std::string_view from, std::string_view to, float seconds) {
    const Animation* a = data_->findAnimation(from);
    const Animation* b = data_->findAnimation(to);
    if (!a || !b) {
        reportSkipped("mix between unknown animations " + std::string(from) + " and " + std::string(to));
        return false;
    }
    setMix(a, b, seconds);
    return true;
}

// Pairs are directional: a mix from one animation to another says nothing about the way back.
// Setting a pair again overwrites it.
void AnimationStateData::setMix(const Animation* from, const Animation* to, float seconds) {
    mixes_[{from, to}] = seconds;
}

float AnimationStateData::getMix(const Animation* from, const Animation* to) const {
    auto it = mixes_.find({from, to});
    // A stored 0 wins over the default, so a single pair can be made to switch without a fade.
    return it == mixes_.end() ? defaultMix_ : it->second;
}

}  // namespace skel
