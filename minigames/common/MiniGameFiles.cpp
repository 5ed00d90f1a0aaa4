#include "minigames/common/MiniGameFiles.h"

#include "kit/TQAssetNeeds.h"
#include "minigames/common/_dialog.h"

namespace {

TQAssetNeeds::Registration gNeeds({
    {MiniGameFiles::kDivergencyParticle, TQAssetKind::PropertyList},
    {MiniGameFiles::kMagicParticle, TQAssetKind::PropertyList},
    {MiniGameFiles::kReferenceBodies, TQAssetKind::PhysicsBodies},
});
_dialog::LayoutNeeds gReferenceDialog(MiniGameFiles::kReferenceDialog, 7);

}  // namespace
