// The sounds and files of the wreck search that several of its source files use.
#pragma once

#include "kit/TQHandles.h"
#include "platform/engine/base/Math.h"

namespace eng {
class Node;
}

namespace P008Files {

extern const TQSoundKey kEmptySea, kFound, kHint, kChestOpen, kChestClose, kRevealed;
// The voices, each a boy's and a girl's clip.
extern const TQSoundKey kStoryBoy, kStoryGirl, kFoundBoy, kFoundGirl, kWinBoy, kWinGirl;
extern const TQSoundKey kTimeUpVoice, kWin, kMusic;

// A silhouette ("game/P008/ui/" + three-digit kind + "s.png") and the hint arrow.
std::string silhouetteFile(int kind);
// The coloured picture of a kind, which the layout's object shows and its reveal uncovers.
std::string colouredFile(int kind);
extern const TQFile kArrow;

// Places a layer (placed by its lower left corner) so that its middle lies on a world point.
void centreOn(eng::Node* layer, const eng::Vec2& world);

}  // namespace P008Files
