// Writing draw-order keys into the skeleton.
#include "platform/skeleton/DrawOrderTimeline.h"

#include "platform/skeleton/Skeleton.h"

namespace skel {

// Stores draw orders by time and rewrites the skeleton's slot pointers from them. Times and orders
// grow together, so one frame index serves both.
void DrawOrderTimeline::addFrame(float time, std::vector<int> order) {
    times_.push_back(time);
    orders_.push_back(std::move(order));
}

void DrawOrderTimeline::apply(Skeleton& skeleton, float time, float alpha, MixBlend blend) const {
    std::vector<Slot*>& drawOrder = skeleton.drawOrder();
    std::vector<Slot>& slots = skeleton.slots();
    const std::vector<int>* order = nullptr;
    // An order cannot be mixed, so a key takes effect only from half alpha upwards.
    if (!times_.empty() && time >= times_.front() && alpha >= 0.5f) {
        order = &orders_[size_t(frameAt(time))];
    } else if (blend == MixBlend::Replace) {
        return;
    }
    // An empty order stands for the setup order, in which position i shows slot i.
    bool setup = !order || order->empty() || order->size() != slots.size();
    for (size_t i = 0; i < drawOrder.size(); ++i)
        drawOrder[i] = &slots[setup ? i : size_t((*order)[i])];
}

}  // namespace skel
