/*
 * Defines the shared handles as constants that live for the whole program. The idle animation and
 * the skins are built from the skeleton handle, so it has to stay above them.
 */
#include "minigames/common/MiniGameFiles.h"

namespace MiniGameFiles {

const TQFile kDivergencyParticle{"particles/divergency.plist", TQAssetKind::PropertyList};
const TQSoundKey kOceanWaves{"BGM:ocean"};
const TQSoundKey kBeachMusic{"BGM:beach"};
const TQSkeletonFile kPetBackView{"game/skeleton/pet/petback/petback2"};
const TQSkeletonAnimationName kPetBackIdle{kPetBackView, "aniIdle"};
const TQFile kMagicParticle{"particles/magic.plist", TQAssetKind::PropertyList};
const _dialog::Layout kReferenceDialog{"game/json/miniGameDialog.json", "_dialog", 7};
const TQFile kReferenceBodies{"game/common/bodies.plist", TQAssetKind::PhysicsBodies};

namespace {

const TQSkeletonSkin kPetBackSkins[] = {{kPetBackView, "dog"},    {kPetBackView, "cat"},
                                        {kPetBackView, "palm"},   {kPetBackView, "tortoise"},
                                        {kPetBackView, "rabbit"}, {kPetBackView, "monkey"}};

}  // namespace

// Tags 1 to 6 map to indices 0 to 5; 0, -1 or 7 fall back to index 0, so the table is never read
// outside its bounds.
const TQSkeletonSkin& petBackSkin(int petTag) {
    return kPetBackSkins[petTag >= 1 && petTag <= 6 ? petTag - 1 : 0];
}

}  // namespace MiniGameFiles
