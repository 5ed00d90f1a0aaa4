// The world transform of a bone from its parent's, for each way of inheriting it.
#include "platform/skeleton/Bone.h"

#include <cmath>

#include "platform/skeleton/Skeleton.h"

namespace skel {

Bone::Bone(const BoneData& data, const Skeleton& skeleton, Bone* parent)
    : data_(&data), skeleton_(&skeleton), parent_(parent) {
    setToSetupPose();
}

void Bone::setToSetupPose() {
    x = data_->x, y = data_->y, rotation = data_->rotation;
    scaleX = data_->scaleX, scaleY = data_->scaleY, shearX = data_->shearX, shearY = data_->shearY;
}

void Bone::updateWorldTransform() {
    // The y axis is the x axis turned a quarter turn (plus the shear difference); writing it with -sin and
    // cos instead of the cosine and sine of angle + 90° keeps an unturned bone exact.
    float rx = eng::degToRad(rotation + shearX), ry = eng::degToRad(rotation + shearY);
    float la = std::cos(rx) * scaleX, lb = -std::sin(ry) * scaleY;
    float lc = std::sin(rx) * scaleX, ld = std::cos(ry) * scaleY;
    float sx = skeleton_->scaleX, sy = skeleton_->scaleY;

    if (!parent_) {
        a = la * sx, b = lb * sx, c = lc * sy, d = ld * sy;
        worldX = x * sx + skeleton_->x;
        worldY = y * sy + skeleton_->y;
        return;
    }
    float pa = parent_->a, pb = parent_->b, pc = parent_->c, pd = parent_->d;
    worldX = pa * x + pb * y + parent_->worldX;
    worldY = pc * x + pd * y + parent_->worldY;

    switch (data_->transformMode) {
        case TransformMode::Normal:
            break;
        case TransformMode::OnlyTranslation:
            // Only the skeleton's own mirroring still applies.
            pa = sx, pb = 0, pc = 0, pd = sy;
            break;
        case TransformMode::NoRotationOrReflection: {
            // Turn the parent's axes back so its x axis lies flat; what remains is its scale and shear.
            float angle = std::atan2(pc, pa);
            float cos = std::cos(angle), sin = std::sin(angle);
            float qa = cos * pa + sin * pc, qb = cos * pb + sin * pd;
            float qc = -sin * pa + cos * pc, qd = -sin * pb + cos * pd;
            if (qd < 0) qb = -qb, qd = -qd;
            pa = qa, pb = qb, pc = qc, pd = qd;
            break;
        }
        case TransformMode::NoScale:
        case TransformMode::NoScaleOrReflection: {
            // Keep the directions of the parent's axes, each at unit length.
            float lx = std::sqrt(pa * pa + pc * pc), ly = std::sqrt(pb * pb + pd * pd);
            bool mirrored = pa * pd - pb * pc < 0;
            if (lx > 0)
                pa /= lx, pc /= lx;
            else
                pa = 1, pc = 0;
            if (ly > 0)
                pb /= ly, pd /= ly;
            else
                pb = -pc, pd = pa;
            if (mirrored && data_->transformMode == TransformMode::NoScaleOrReflection) pb = -pb, pd = -pd;
            break;
        }
    }
    a = pa * la + pb * lc;
    b = pa * lb + pb * ld;
    c = pc * la + pd * lc;
    d = pc * lb + pd * ld;
}

float Bone::worldRotation() const {
    return eng::radToDeg(std::atan2(c, a));
}
float Bone::worldRotationY() const {
    return eng::radToDeg(std::atan2(d, b));
}
float Bone::worldScaleX() const {
    return std::sqrt(a * a + c * c);
}
float Bone::worldScaleY() const {
    return std::sqrt(b * b + d * d);
}

eng::Vec2 Bone::worldToLocal(eng::Vec2 world) const {
    float det = a * d - b * c;
    if (det == 0) return {};
    float dx = world.x - worldX, dy = world.y - worldY;
    return {(dx * d - dy * b) / det, (dy * a - dx * c) / det};
}

}  // namespace skel
