// The pictures of the pirate attack that more than one of its steps names, and the fruit's burst.
#pragma once

#include "kit/TQHandles.h"

namespace eng {
class FiniteTimeAction;
}

namespace P006Files {

inline constexpr int kFruitKinds = 5;
inline constexpr float kBurstFrame = 0.05f;

extern const TQFile kFruits[kFruitKinds];
// The burst frames "fruit00Ks_00I.png" (I = 1 to 3) of every kind K.
extern const TQFile kFruitSheet;
extern const TQFile kHands[2];
extern const TQFile kWarningWide;
extern const TQFile kWarningNarrow;
extern const TQFile kSplashes[2];
extern const TQFile kGold;
// The pet's sad bubble by pet tag.
extern const TQFile kPopups[6];

// The three burst frames of a fruit of `kind`, 0.05 s each; a wait as long when the sheet lacks them.
eng::FiniteTimeAction* burstOf(int kind);

}  // namespace P006Files
