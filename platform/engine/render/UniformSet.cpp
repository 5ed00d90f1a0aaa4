// UniformSet: the values by name and kind, set and removed.
#include "platform/engine/render/UniformSet.h"

#include <algorithm>

namespace eng {

// Holds uniform values in a list searched by name. Each setter goes through slot, which finds or
// adds the entry and sets its kind, then writes the fields which that kind uses. The other fields
// keep what they held, so a reader must go by kind.
UniformSet* UniformSet::create() {
    return createInit<UniformSet>();
}

// The pointer leads into the list, so use it before the next value is added or removed.
const UniformSet::Value* UniformSet::find(std::string_view name) const {
    auto it = std::find_if(values_.begin(), values_.end(), [&](const Value& v) { return v.name == name; });
    return it == values_.end() ? nullptr : &*it;
}

UniformSet::Value& UniformSet::slot(std::string_view name, Kind kind) {
    auto it = std::find_if(values_.begin(), values_.end(), [&](const Value& v) { return v.name == name; });
    if (it == values_.end()) {
        values_.push_back({});
        // push_back may move the list, so the iterator is taken afresh.
        it = values_.end() - 1;
        it->name = std::string(name);
    }
    // A sampler keeps its unit for as long as the name exists, so re-setting it never renumbers the others.
    if (kind == Kind::Texture && it->kind != Kind::Texture) it->unit = nextUnit_++;
    it->kind = kind;
    return *it;
}

void UniformSet::setFloat(std::string_view name, float v) {
    slot(name, Kind::Float).f[0] = v;
}

void UniformSet::setVec2(std::string_view name, Vec2 v) {
    Value& value = slot(name, Kind::Vec2);
    value.f[0] = v.x;
    value.f[1] = v.y;
}

void UniformSet::setVec3(std::string_view name, float x, float y, float z) {
    Value& value = slot(name, Kind::Vec3);
    value.f[0] = x;
    value.f[1] = y;
    value.f[2] = z;
}

void UniformSet::setVec4(std::string_view name, float x, float y, float z, float w) {
    Value& value = slot(name, Kind::Vec4);
    value.f[0] = x;
    value.f[1] = y;
    value.f[2] = z;
    value.f[3] = w;
}

void UniformSet::setInt(std::string_view name, int v) {
    slot(name, Kind::Int).i = v;
}

void UniformSet::setTexture(std::string_view name, Texture2D* texture) {
    slot(name, Kind::Texture).texture = texture;
}

// Units are not given out again: with samplers on 1 and 2, removing the first and setting it anew
// puts it on 3.
void UniformSet::remove(std::string_view name) {
    std::erase_if(values_, [&](const Value& v) { return v.name == name; });
}

}  // namespace eng
