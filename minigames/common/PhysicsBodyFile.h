// The reader of physics body files: property lists written by a shape editor that describe, per body name,
// the anchor point of its picture and its fixtures (convex polygons and circles in points, with friction,
// density, restitution, sensor flag, collision filter and a callback value).
//
// Everything the file gives goes to the physics library only after it is checked, because the library asserts
// on (or silently reshapes) what it cannot take: a file without a positive, finite "ptm_ratio" is refused
// whole; a fixture entry with a missing key, a number that is not finite, a polygon of fewer than three or
// more than b2_maxPolygonVertices points, one that is not convex, has no area or has points too close to
// tell apart, or a circle without a positive radius, is refused with a log line and gives no fixture. A body
// without an anchor point or a fixture list is refused the same way. Entries of another fixture type are
// skipped without a word, as the editor writes kinds the game has no use for.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <box2d/box2d.h>

namespace eng {
class PlistValue;
}

// One fixture ready to be made: its definition (shape excepted) and its shape in metres.
struct PhysicsFixtureRecord {
    b2FixtureDef def;  // def.shape is set by fixtureDef()
    std::unique_ptr<b2Shape> shape;
    int callbackValue = 0;

    b2FixtureDef fixtureDef() const {
        b2FixtureDef made = def;
        made.shape = shape.get();
        return made;
    }
};

struct PhysicsBodyRecord {
    b2Vec2 anchor{0, 0};                         // of the picture, normalised
    std::vector<PhysicsFixtureRecord> fixtures;  // in file order
};

struct PhysicsBodyFile {
    float ptmRatio = 0;                                             // points per metre
    std::vector<std::pair<std::string, PhysicsBodyRecord>> bodies;  // in file order
    std::vector<std::string> refused;                               // what was left out and why, as logged

    // Nullopt, with a log line naming `source`, when the whole file is unusable.
    static std::optional<PhysicsBodyFile> read(const eng::PlistValue& root, std::string_view source);
};
