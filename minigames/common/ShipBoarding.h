// Taking a friend or goods aboard the shared ship in the boarding games: the ship's place in the scene, the
// drop test, the jump target of a cargo place, the overloaded ship that will not take one more, and the
// clean-up of an item that was never boarded.
//
// The overload sequence: the item clings to the ship's "cargo02" bone while the ship plays "aniOverload" and
// the pet looks worried; when that animation ends the item jumps back where it stood, and after another half
// second the scene gets it back. A friend hangs by its feet (its anchor moves to its foot while it clings and
// back to its middle for the jump); goods keep their anchor and hang a little off the bone, by `clingOffset`.
// Its guard is held from the drop until then, so the back key cannot take the ship away with the item hanging
// on it. An item left on the ship's main skeleton without being aboard (the scene left while it clung) is
// removed from the ship when the scene goes, since the ship outlives the scene.
#pragma once

#include <functional>

#include "minigames/common/MiniGameGuards.h"
#include "platform/engine/base/Math.h"

namespace eng {
class Node;
}
class FreeBoneInfo;
class ShipBase;
class TQSprite;

namespace ShipBoarding {

// Puts the ship into `layout` at z-order `z`, a third of the window from the left, a little below the middle
// (80 points for ship types 6 to 8, 30 for the others), disabled and with its cargo fixed.
void placeShip(ShipBase* ship, eng::Node* layout, eng::Size window, int z);
// Whether the item's position, taken through the world, lies on the ship's content rectangle.
bool isOverShip(ShipBase* ship, const eng::Node* item);
// Where the place's bone is now, in the space of `space`.
eng::Vec2 placeIn(ShipBase* ship, const FreeBoneInfo* place, const eng::Node* space);
// Removes `item` when it hangs on the ship's main skeleton without being aboard; true when it did.
bool releaseStray(ShipBase* ship, eng::Node* item);

}  // namespace ShipBoarding

class _shipFull {
public:
    static constexpr const char* kClingBone = "cargo02";
    static constexpr float kJumpBack = 0.8f;
    static constexpr float kSettle = 0.5f;

    // `host` runs the per-frame cling; `petWorried(true)` at the start, `(false)` when the ship calms down;
    // `onBack` once the item stands again where it was.
    struct Style {
        bool hangByFeet = true;
        eng::Vec2 clingOffset;
    };

    _shipFull(eng::Node* host, MiniGame::SequenceGuard& guard, Style style)
        : host_(host), guard_(guard), style_(style) {}
    void setPetWorried(std::function<void(bool)> fn) { petWorried_ = std::move(fn); }
    void setOnBack(std::function<void()> fn) { onBack_ = std::move(fn); }

    void begin(ShipBase* ship, TQSprite* item, eng::Node* layout);
    // The ship's main-skeleton completion listener: the end of "aniOverload" sends the item back.
    void listen(int track);
    bool isRunning() const { return guard_.isHeld(); }

private:
    void cling();
    void end();

    eng::Node* host_;
    MiniGame::SequenceGuard& guard_;
    Style style_;
    std::function<void(bool)> petWorried_;
    std::function<void()> onBack_;
    ShipBase* ship_ = nullptr;
    TQSprite* item_ = nullptr;
    eng::Node* layout_ = nullptr;
    bool awaitingOverload_ = false;
};
