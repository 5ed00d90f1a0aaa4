// The cycle of encounters: the four groups, the house and probability steps, and the specials.
#include "scenes/OceanCycle.h"

#include <algorithm>
#include <cstdlib>

#include "app/GameManager.h"

namespace {

// Lays out a cycle of sixteen encounters in four groups and deals them out one per call. next()
// keeps its place in the game state, rebuilds the cycle when needed and slips specials in between
// without using up a step. House and probability steps are settled while the cycle is built, from
// what is aboard at that moment, and may refresh a house then.
const std::vector<int> kNoGame{2, 4, 6, 7, 13};
const std::vector<int> kFeatured{5, 8, 11, 12};
// The first pick of groups 1 to 3, by lrand48() % 3.
const int kEventByDraw[3] = {4, 6, 7};

// Makes the order fit to index kFeatured: {2, 0, 3, 1} passes, while {0, 0, 2, 3} or a shorter
// list fails.
bool isPermutation(const std::vector<int>& order) {
    if (order.size() != kFeatured.size()) return false;
    std::vector<int> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    return sorted == std::vector<int>{0, 1, 2, 3};
}

}  // namespace

const std::vector<int>& OceanCycle::noGameTriggers() {
    return kNoGame;
}

// The order {2, 0, 3, 1} gives 11, 5, 12, 8; an invalid one falls back to 5, 8, 11, 12.
std::vector<int> OceanCycle::orderedFeatured(const std::vector<int>& order) {
    if (!isPermutation(order)) return kFeatured;
    std::vector<int> ordered;
    for (int index : order)
        ordered.push_back(kFeatured[index]);
    return ordered;
}

void OceanCycle::build(const std::vector<int>& order) {
    const std::vector<int> featured = orderedFeatured(order);
    sequence_.clear();
    sequence_.insert(sequence_.end(), {1, 3, featured[0], houseStep()});
    // Group 0 above has a fixed start; these draw their first two steps. Groups 0 and 2 end in a
    // house, 1 and 3 in a probability step.
    for (int group = 1; group < 4; ++group) {
        int event = kEventByDraw[lrand48() % 3];
        int pickUp = (lrand48() & 1) ? 3 : 1;
        int fourth = group == 2 ? houseStep() : probabilityStep();
        sequence_.insert(sequence_.end(), {event, pickUp, featured[group], fourth});
    }
}

// A friend aboard takes precedence over goods; with neither, a coin toss decides.
int OceanCycle::houseStep() {
    Aboard aboard = aboard_();
    int house;
    if (aboard.friendAboard)
        house = kFriendHouse;
    else if (aboard.goodsAboard)
        house = kGoodsHouse;
    else
        house = (lrand48() & 1) ? kGoodsHouse : kFriendHouse;
    if (refresh_) refresh_(house);
    return house;
}

int OceanCycle::probabilityStep() {
    Aboard aboard = aboard_();
    // Float throughout: integer division would make the threshold 0 below a full ship. A ship without places
    // carries nothing, whatever it reports, so it divides by nothing and refreshes no house.
    bool carries = aboard.items > 0 && aboard.capacity > 0 && (aboard.friendAboard || aboard.goodsAboard);
    // Three items in ten places give 0.3 * 0.2 + 0.3 = 0.36, so draws of 0 to 0.3 succeed.
    float threshold =
        carries ? float(aboard.items) / float(aboard.capacity) * 0.2f + float(aboard.items) / 10.0f : 0;
    // The first remainder runs from 0 to 10 and the second folds 10 onto 0, so 0 comes up twice as
    // often as any other tenth.
    float r = float((lrand48() % 11) % 10) / 10.0f;
    if (carries && r <= threshold) {
        int house;
        if (aboard.friendAboard && aboard.goodsAboard)
            house = (lrand48() & 1) ? kGoodsHouse : kFriendHouse;
        else
            house = aboard.friendAboard ? kFriendHouse : kGoodsHouse;
        if (refresh_) refresh_(house);
        return kPlaceholder;
    }
    return kNoGame[lrand48() % long(kNoGame.size())];
}

int OceanCycle::next(GameManager& state) {
    // A special flagged by the previous call goes first, and the index stays where it was.
    if (state.m_specialPending) {
        state.m_specialPending = false;
        return (lrand48() & 1) ? kWreck : kMap;
    }
    // An index out of range starts a new cycle with a new order. A sequence of the wrong size
    // alone is rebuilt from the stored order, keeping the index and the next special.
    if (state.m_triggerIndex >= kLength || state.m_triggerIndex < 0 || int(sequence_.size()) != kLength) {
        if (state.m_triggerIndex >= kLength || state.m_triggerIndex < 0) {
            state.m_triggerIndex = 0;
            state.m_nextSpecialAt = kFirstSpecialAt;
            state.m_specialPending = false;
            state.initSpecialGameOrder();
        }
        build(state.m_specialGameOrder);
    }
    // The flag takes effect on the following call; this one still returns its ordinary step. The
    // mark moves on by 4, from 8 to 12, and beyond 14 it restarts at 4.
    if (state.m_triggerIndex == state.m_nextSpecialAt) {
        if (state.m_nextSpecialAt > 14) state.m_nextSpecialAt = 0;
        state.m_nextSpecialAt += 4;
        state.m_specialPending = true;
    }
    return sequence_[state.m_triggerIndex++];
}
