// The ocean's plan of encounters: a cycle of sixteen trigger tags built in four groups of four, and the draw
// of the next encounter, which slips a treasure map or a wreck in after every fourth planned one.
//
// Tags are the trigger numbers 1 to 13; kPlaceholder marks an empty pick (a probability step that refreshed a
// house instead). The draws use lrand48 in a fixed order, so one seed gives one cycle. What survives a
// rebuild of the scene lives in GameManager (the index, the next special, the pending special and the order
// of the featured games); the entries themselves are drawn anew at every build.
//
// The special after the sixteenth entry comes before the new cycle, so every cycle holds four specials: the
// pending special is handed out before the index is checked for the end of the cycle.
#pragma once

#include <functional>
#include <vector>

class GameManager;

class OceanCycle {
public:
    static constexpr int kLength = 16;
    static constexpr int kPlaceholder = 0;
    static constexpr int kFriendHouse = 2;
    static constexpr int kGoodsHouse = 13;
    static constexpr int kMap = 9;
    static constexpr int kWreck = 10;
    static constexpr int kFirstSpecialAt = 3;

    // What the ship carries when a step is drawn.
    struct Aboard {
        bool friendAboard = false;
        bool goodsAboard = false;
        int items = 0;
        int capacity = 0;
    };
    using AboardSource = std::function<Aboard()>;
    // Told of every house whose figure a step refreshes (kFriendHouse or kGoodsHouse).
    using HouseRefresh = std::function<void(int house)>;

    OceanCycle(AboardSource aboard, HouseRefresh refresh)
        : aboard_(std::move(aboard)), refresh_(std::move(refresh)) {}

    // Draws the sixteen entries; `order` is a permutation of 0 to 3 (the identity when it is not).
    void build(const std::vector<int>& order);
    const std::vector<int>& sequence() const { return sequence_; }
    // The next encounter, advancing the cycle state in `state` (and rebuilding at the end of a cycle).
    int next(GameManager& state);

    // The house step: the friend house with a friend aboard, the goods house with only goods, either without.
    int houseStep();
    // The probability step: a house refresh (kPlaceholder) with a chance that grows with the cargo, otherwise
    // one of the encounters that lead to no chosen game.
    int probabilityStep();
    // Featured games (triggers 5, 8, 11, 12) in the order given.
    static std::vector<int> orderedFeatured(const std::vector<int>& order);
    static const std::vector<int>& noGameTriggers();

private:
    AboardSource aboard_;
    HouseRefresh refresh_;
    std::vector<int> sequence_;
};
