// Fuzzes the physics body reader: any property list is either refused or gives bodies whose fixtures the
// physics library takes without an assertion, and a world of those bodies steps without a sanitizer report.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "minigames/common/PhysicsBodyFile.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/data/Plist.h"

namespace {

bool usable(const PhysicsFixtureRecord& record) {
    const b2Shape* shape = record.shape.get();
    if (!shape || !std::isfinite(record.def.density) || !std::isfinite(record.def.friction)) return false;
    if (shape->GetType() == b2Shape::e_circle) return std::isfinite(shape->m_radius) && shape->m_radius > 0;
    auto* polygon = static_cast<const b2PolygonShape*>(shape);
    if (polygon->m_count < 3 || polygon->m_count > b2_maxPolygonVertices) return false;
    for (int i = 0; i < polygon->m_count; ++i) {
        if (!polygon->m_vertices[i].IsValid() || !polygon->m_normals[i].IsValid()) return false;
    }
    return true;
}

void simulate(const PhysicsBodyFile& file) {
    b2World world(b2Vec2(0, -10));
    float x = 0;
    for (const auto& [name, record] : file.bodies) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(x, 0);  // side by side, and overlapping when large, so contacts are made too
        x += 1;
        b2Body* body = world.CreateBody(&def);
        for (const PhysicsFixtureRecord& fixture : record.fixtures) {
            if (!usable(fixture)) std::abort();  // the reader let through what the library cannot take
            b2FixtureDef made = fixture.fixtureDef();
            body->CreateFixture(&made);
        }
    }
    for (int i = 0; i < 5; ++i)
        world.Step(1.0f / 60, 8, 3);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    eng::setLogToStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto plist = eng::PlistValue::parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
    if (plist) {
        if (auto file = PhysicsBodyFile::read(*plist, "fuzz")) simulate(*file);
    }
    eng::clearLogLines();
    return 0;
}
