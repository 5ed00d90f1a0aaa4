#include "minigames/common/MiniGameFiles.h"

namespace MiniGameFiles {

const TQFile kDivergencyParticle{"particles/divergency.plist", TQAssetKind::PropertyList};
const TQSoundKey kOceanWaves{"BGM:ocean"};
const TQSoundKey kBeachMusic{"BGM:beach"};
const TQFile kMagicParticle{"particles/magic.plist", TQAssetKind::PropertyList};
const _dialog::Layout kReferenceDialog{"game/json/miniGameDialog.json", "_dialog", 7};
const TQFile kReferenceBodies{"game/common/bodies.plist", TQAssetKind::PhysicsBodies};

}  // namespace MiniGameFiles
