// Files that several mini-games name, declared here once as handles, so that they are spelled and registered
// once.
#pragma once

#include "kit/TQHandles.h"
#include "minigames/common/_dialog.h"

namespace MiniGameFiles {

// The burst of a won game.
extern const TQFile kDivergencyParticle;
// The sea the shore games play over their music, and the shore music itself.
extern const TQSoundKey kOceanWaves;
extern const TQSoundKey kBeachMusic;
// The pet seen from behind, in the player's boat: its idle loop, and its skin by pet tag (any tag that is
// not one of the six pets wears the first pet's).
extern const TQSkeletonFile kPetBackView;
extern const TQSkeletonAnimationName kPetBackIdle;
const TQSkeletonSkin& petBackSkin(int petTag);
// The sparkle of a finished step (a tool's work done, a heart earned).
extern const TQFile kMagicParticle;

// The toolkit's reference files: a dialog layout with all three standard buttons (code 7) and a body file
// with polygons and circles at 32 points per metre, which the dialog and physics checks and the physics
// benchmark are built on. Bodies in it: "box" (one polygon), "wedge" (two polygons), "ball" (a circle) and
// "cart" (a polygon and two circles).
extern const _dialog::Layout kReferenceDialog;
extern const TQFile kReferenceBodies;

}  // namespace MiniGameFiles
