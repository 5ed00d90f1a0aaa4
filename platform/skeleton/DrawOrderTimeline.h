// A timeline that reorders the slots: each key is a full draw order (slot indices back to front), or the
// setup order when empty. Like attachment keys it switches rather than blends, at half weight.
#pragma once

#include <cstddef>

#include "platform/skeleton/Timeline.h"

namespace skel {

class DrawOrderTimeline : public Timeline {
public:
    DrawOrderTimeline() : Timeline(TimelineType::DrawOrder) {}
    // `order` is empty or a permutation of every slot index.
    void addFrame(float time, std::vector<int> order);
    const std::vector<int>& order(int frame) const { return orders_[size_t(frame)]; }
    uint64_t propertyId() const override { return makeId(type(), 0); }
    void apply(Skeleton& skeleton, float time, float alpha, MixBlend blend) const override;

private:
    std::vector<std::vector<int>> orders_;
};

}  // namespace skel
