// The numbers and tables the ship shares with the ocean and the mini-games: the marks an item aboard carries,
// the tags of the ship's own children, and the pet figures by pet tag.
//
// Items aboard keep their meaning in kit state, so every scene that looks at cargo tests the same numbers:
// the user tag says friend or goods, the user data the friend's pet tag or the goods number, the user string
// the cargo bone it sits on, and the node tag whether it rests, is being dragged, or was delivered.
#pragma once

#include <initializer_list>
#include <vector>

#include "kit/TQHandles.h"

namespace ShipMarks {

// Node tags of an item (and user tags of an ornament).
inline constexpr int kResting = 111111;
inline constexpr int kDragged = 111112;
// Node tag of an item once it sits in a house.
inline constexpr int kDelivered = 10;
// User tags of an item aboard.
inline constexpr int kGoods = 111114;
inline constexpr int kFriend = 111115;
// Node tag of the pet figure among the ship's children.
inline constexpr int kPetTag = 1111;
// Node tag of an item's own skeleton (a friend's figure) and of a house's figure.
inline constexpr int kFigureTag = 1;
// Node tag of the figure inside a house figure that sighs and cheers.
inline constexpr int kHouseFigurePet = 2;
// Node tags of the houses.
inline constexpr int kFriendHouse = 2;
inline constexpr int kGoodsHouse = 13;

inline constexpr int kPetCount = 6;
inline constexpr int kShipCount = 8;
inline constexpr int kCargoPlaces = 5;

// The pet figures for pet tags 1 to 6 (dog, cat, palm, tortoise, rabbit, monkey).
extern const TQSkeletonFile kPetFigures[kPetCount];

// Animations some code plays on whichever pet figure is in play, so each is declared for all six figures.
class PetAnimationNeeds : public TQAssetNeed {
public:
    PetAnimationNeeds(std::initializer_list<const char*> names) : names_(names) {}
    void addTo(TQNeedList& list) const override;

private:
    std::vector<const char*> names_;
};

// Anchor points of items aboard.
inline constexpr float kFriendAnchorY = 0.15f;
inline constexpr float kGoodsAnchorY = 0.2f;

}  // namespace ShipMarks
