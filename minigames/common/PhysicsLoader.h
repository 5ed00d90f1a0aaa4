// The process-wide store of collision shapes read from physics body files: fixture definitions kept per body
// name, attached to physics bodies on request, with each body's anchor point so that a picture and its body
// line up.
//
// A file that cannot be used changes nothing (see PhysicsBodyFile for what is refused). A body name loaded
// again is replaced by the newer one; fixtures already made from the older one are the bodies' own copies and
// stay. A name that was never loaded is logged and answers nothing: no fixture, anchor point (0, 0).
#pragma once

#include <map>
#include <string>

#include "minigames/common/PhysicsBodyFile.h"
#include "platform/engine/base/Math.h"

class PhysicsLoader {
public:
    // Created empty on first use and never destroyed.
    static PhysicsLoader* getInstance();

    // Adds the file's bodies and takes its ratio; false (logged) when the file is missing or unusable.
    bool addShapesWithFile(const std::string& file);
    // The ratio of the last file read; 0 before any.
    float getPtmRatio() const { return ratio_; }
    // Gives every stored fixture of the body the filter (kept for later attachments too) and makes them on
    // `body`.
    void addFixturesToBody(b2Body* body, const std::string& name, uint16 category, uint16 mask, int16 group);
    // Makes the body's stored fixtures on `body` with their own filters.
    void addFixturesToBodyWithFilter(b2Body* body, const std::string& name);
    eng::Vec2 getAnchorPointForShape(const std::string& name) const;
    // Forgets every body.
    void reset();

private:
    PhysicsLoader() = default;
    // The record, or null after logging `use` for an unknown name.
    PhysicsBodyRecord* find(const std::string& name, const char* use);
    const PhysicsBodyRecord* find(const std::string& name, const char* use) const;

    std::map<std::string, PhysicsBodyRecord> bodies_;
    float ratio_ = 0;
};
