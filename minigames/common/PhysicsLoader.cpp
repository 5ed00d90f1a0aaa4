/*
 * Keeps body records by name for the whole process and makes fixtures from them on request.
 * addShapesWithFile() reads and checks a file before it touches the store; the attaching and
 * anchor methods go through find(), which logs an unknown name along with what happens instead.
 * The store owns the shapes, and the physics library clones them when it creates a fixture.
 */
#include "minigames/common/PhysicsLoader.h"

#include <utility>

#include "kit/TQLog.h"
#include "platform/engine/base/ResetRegistry.h"
#include "platform/engine/data/Plist.h"

namespace {
const eng::ResetHook kResetLoader("physics shapes", eng::ResetStage::Game,
                                  [] { PhysicsLoader::getInstance()->reset(); });
}  // namespace

PhysicsLoader* PhysicsLoader::getInstance() {
    static PhysicsLoader* loader =
        new PhysicsLoader();  // never destroyed: bodies may outlive static teardown
    return loader;
}

bool PhysicsLoader::addShapesWithFile(const std::string& file) {
    auto plist = eng::PlistValue::parseFile(file);
    auto read = plist ? PhysicsBodyFile::read(*plist, file) : std::nullopt;
    if (!read) {
        TQ_LOG("%s: no bodies loaded", file.c_str());
        return false;
    }
    // One ratio stands for the whole store, so files used side by side need to share it.
    ratio_ = read->ptmRatio;
    for (auto& [name, body] : read->bodies)
        bodies_.insert_or_assign(name, std::move(body));
    return true;
}

PhysicsBodyRecord* PhysicsLoader::find(const std::string& name, const char* use) {
    // The cast to const picks the other overload; without it this one would call itself without
    // end.
    return const_cast<PhysicsBodyRecord*>(std::as_const(*this).find(name, use));
}

const PhysicsBodyRecord* PhysicsLoader::find(const std::string& name, const char* use) const {
    auto it = bodies_.find(name);
    if (it != bodies_.end()) return &it->second;
    TQ_LOG("no body '%s' was loaded; %s", name.c_str(), use);
    return nullptr;
}

void PhysicsLoader::addFixturesToBody(b2Body* body, const std::string& name, uint16 category, uint16 mask,
                                      int16 group) {
    PhysicsBodyRecord* record = find(name, "no fixtures added");
    if (!record) return;
    for (PhysicsFixtureRecord& fixture : record->fixtures) {
        fixture.def.filter.categoryBits = category;
        fixture.def.filter.maskBits = mask;
        fixture.def.filter.groupIndex = group;
    }
    // The new filters now sit in the stored definitions, so the plain path applies them.
    addFixturesToBodyWithFilter(body, name);
}

void PhysicsLoader::addFixturesToBodyWithFilter(b2Body* body, const std::string& name) {
    const PhysicsBodyRecord* record = find(name, "no fixtures added");
    if (!record) return;
    for (const PhysicsFixtureRecord& fixture : record->fixtures) {
        // The stored definition has no shape pointer, so a complete one is made for each call; it
        // need not outlive the call.
        b2FixtureDef def = fixture.fixtureDef();
        body->CreateFixture(&def);
    }
}

eng::Vec2 PhysicsLoader::getAnchorPointForShape(const std::string& name) const {
    const PhysicsBodyRecord* record = find(name, "anchor point (0, 0)");
    return record ? eng::Vec2(record->anchor.x, record->anchor.y) : eng::Vec2();
}

// Only the bodies go; the ratio of the last file stays.
void PhysicsLoader::reset() {
    bodies_.clear();
}
