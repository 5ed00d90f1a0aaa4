// Files that several mini-games name, kept here once so that they are spelled and registered once.
#pragma once

namespace MiniGameFiles {

// The burst of a won game.
inline constexpr const char* kDivergencyParticle = "particles/divergency.plist";
// The sparkle of a finished step (a tool's work done, a heart earned).
inline constexpr const char* kMagicParticle = "particles/magic.plist";

// The toolkit's reference files: a dialog layout with all three standard buttons and a body file with
// polygons and circles at 32 points per metre, which the dialog and physics checks and the physics benchmark
// are built on. Body names in it: "box" (one polygon), "wedge" (two polygons), "ball" (a circle) and "cart"
// (a polygon and two circles).
inline constexpr const char* kReferenceDialog = "game/json/miniGameDialog.json";
inline constexpr const char* kReferenceBodies = "game/common/bodies.plist";

}  // namespace MiniGameFiles
