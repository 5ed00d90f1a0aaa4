// Per-node values for a program's own uniforms (a mask texture, a blur radius), set by name.
//
// A node keeps one set and points its draw commands at it; the backend applies the values just before the
// command's geometry is drawn. Commands only share a draw call when they share the same set (or none), so two
// sprites with different masks never merge. Values may change between frames; a command sees the values the
// set has when the renderer executes it. Textures are retained and bound to units 1, 2, ... in the order
// first set.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/base/Math.h"
#include "platform/engine/base/Ref.h"
#include "platform/engine/render/Texture2D.h"

namespace eng {

class UniformSet : public Ref {
public:
    enum class Kind { Float, Vec2, Vec3, Vec4, Int, Texture };
    struct Value {
        std::string name;
        Kind kind = Kind::Float;
        float f[4] = {0, 0, 0, 0};
        int i = 0;
        RefPtr<Texture2D> texture;
        int unit = 0;  // texture unit of a Texture value
    };

    static UniformSet* create();
    UniformSet() = default;
    bool init() { return true; }

    void setFloat(std::string_view name, float v);
    void setVec2(std::string_view name, Vec2 v);
    void setVec3(std::string_view name, float x, float y, float z);
    void setVec4(std::string_view name, float x, float y, float z, float w);
    void setInt(std::string_view name, int v);
    // Null unbinds the sampler's texture but keeps its unit.
    void setTexture(std::string_view name, Texture2D* texture);
    void remove(std::string_view name);

    const std::vector<Value>& values() const { return values_; }
    const Value* find(std::string_view name) const;

private:
    Value& slot(std::string_view name, Kind kind);

    std::vector<Value> values_;
    int nextUnit_ = 1;
};

}  // namespace eng
