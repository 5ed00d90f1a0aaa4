// The world transform of a bone from its parent's, for each way of inheriting it, and back to a local pose.
#include "platform/skeleton/Bone.h"

#include <cmath>

#include "platform/skeleton/Skeleton.h"

namespace skel {

namespace {

// The local matrix of a pose: the bone's x axis and y axis as columns. The y axis is written with -sin and
// cos of the rotation instead of cos and sin of rotation + 90°, which keeps an unturned bone exact.
void localMatrix(float rotation, float sx, float sy, float hx, float hy, float& la, float& lb, float& lc,
                 float& ld) {
    float rx = eng::degToRad(rotation + hx), ry = eng::degToRad(rotation + hy);
    la = std::cos(rx) * sx, lb = -std::sin(ry) * sy;
    lc = std::sin(rx) * sx, ld = std::cos(ry) * sy;
}

}  // namespace

Bone::Bone(const BoneData& data, const Skeleton& skeleton, Bone* parent)
    : data_(&data), skeleton_(&skeleton), parent_(parent) {
    setToSetupPose();
}

void Bone::setToSetupPose() {
    x = data_->x, y = data_->y, rotation = data_->rotation;
    scaleX = data_->scaleX, scaleY = data_->scaleY, shearX = data_->shearX, shearY = data_->shearY;
}

void Bone::parentFrame(float& pa, float& pb, float& pc, float& pd, float& px, float& py) const {
    if (parent_) {
        pa = parent_->a, pb = parent_->b, pc = parent_->c, pd = parent_->d;
        px = parent_->worldX, py = parent_->worldY;
    } else {
        pa = skeleton_->scaleX, pb = 0, pc = 0, pd = skeleton_->scaleY;
        px = skeleton_->x, py = skeleton_->y;
    }
}

void Bone::updateWorldTransform() {
    updateWorldTransform(x, y, rotation, scaleX, scaleY, shearX, shearY);
}

void Bone::updateWorldTransform(float lx, float ly, float r, float sx, float sy, float hx, float hy) {
    ax = lx, ay = ly, arotation = r, ascaleX = sx, ascaleY = sy, ashearX = hx, ashearY = hy;
    appliedValid_ = true;
    float pa, pb, pc, pd, px, py;
    parentFrame(pa, pb, pc, pd, px, py);
    worldX = pa * lx + pb * ly + px;
    worldY = pc * lx + pd * ly + py;

    float la, lb, lc, ld;
    TransformMode mode = parent_ ? data_->transformMode : TransformMode::Normal;
    // The skeleton's own scale (its mirroring) reaches every bone whatever its mode, so the modes work on the
    // parent's matrix with that scale taken out, P0 = S⁻¹·P, and put it back at the end.
    float ssx = skeleton_->scaleX, ssy = skeleton_->scaleY;
    float isx = ssx != 0 ? 1 / ssx : 0, isy = ssy != 0 ? 1 / ssy : 0;
    switch (mode) {
        case TransformMode::Normal:
            localMatrix(r, sx, sy, hx, hy, la, lb, lc, ld);
            break;
        case TransformMode::OnlyTranslation:
            localMatrix(r, sx, sy, hx, hy, la, lb, lc, ld);
            pa = ssx, pb = 0, pc = 0, pd = ssy;
            break;
        case TransformMode::NoRotationOrReflection: {
            // The parent becomes a frame along its x axis with its scale but no shear or reflection,
            // R(φ)·diag(ℓ, |det|/ℓ), and the child's rotation is taken relative to that axis, so with a
            // uniformly scaled parent the child's rotation is its world rotation.
            float qa = pa * isx, qb = pb * isx, qc = pc * isy, qd = pd * isy;
            float len = std::sqrt(qa * qa + qc * qc);
            float det = std::fabs(qa * qd - qb * qc);
            float phi, fa, fb, fc, fd;
            if (len > 1e-5f) {
                phi = std::atan2(qc, qa);
                float cos = std::cos(phi), sin = std::sin(phi), h = det / len;
                fa = cos * len, fb = -sin * h, fc = sin * len, fd = cos * h;
            } else {
                // No x axis: take the direction from the y axis and keep that axis as it is.
                phi = std::atan2(qd, qb) - float(M_PI) / 2;
                fa = 0, fb = qb, fc = 0, fd = qd;
            }
            localMatrix(r - eng::radToDeg(phi), sx, sy, hx, hy, la, lb, lc, ld);
            pa = ssx * fa, pb = ssx * fb, pc = ssy * fc, pd = ssy * fd;
            break;
        }
        case TransformMode::NoScale:
        case TransformMode::NoScaleOrReflection: {
            // A unit frame whose x axis is where normal inheritance would turn the child's x axis; the
            // child's own scale and shear go inside it.
            float qa = pa * isx, qb = pb * isx, qc = pc * isy, qd = pd * isy;
            float rad = eng::degToRad(r);
            float zx = qa * std::cos(rad) + qb * std::sin(rad), zy = qc * std::cos(rad) + qd * std::sin(rad);
            float len = std::sqrt(zx * zx + zy * zy);
            if (len > 1e-5f)
                zx /= len, zy /= len;
            else
                zx = 1, zy = 0;
            float sigma = mode == TransformMode::NoScale && qa * qd - qb * qc < 0 ? -1.0f : 1.0f;
            localMatrix(0, sx, sy, hx, hy, la, lb, lc, ld);
            pa = ssx * zx, pb = ssx * -zy * sigma, pc = ssy * zy, pd = ssy * zx * sigma;
            break;
        }
    }
    a = pa * la + pb * lc;
    b = pa * lb + pb * ld;
    c = pc * la + pd * lc;
    d = pc * lb + pd * ld;
}

void Bone::updateAppliedTransform() {
    if (appliedValid_) return;
    appliedValid_ = true;
    float pa, pb, pc, pd, px, py;
    parentFrame(pa, pb, pc, pd, px, py);
    float det = pa * pd - pb * pc;
    float ia = 0, ib = 0, ic = 0, id = 0;
    if (det != 0) ia = pd / det, ib = -pb / det, ic = -pc / det, id = pa / det;
    float dx = worldX - px, dy = worldY - py;
    ax = ia * dx + ib * dy;
    ay = ic * dx + id * dy;
    float ma = ia * a + ib * c, mb = ia * b + ib * d;
    float mc = ic * a + id * c, md = ic * b + id * d;
    ashearX = 0;
    float sx = std::sqrt(ma * ma + mc * mc);
    float sigma = ma * md - mb * mc < 0 ? -1.0f : 1.0f;
    if (sx > 1e-5f) {
        float xx = ma / sx, xy = mc / sx;
        float yx = mb * xx + md * xy, yp = md * xx - mb * xy;
        ascaleX = sx;
        ascaleY = sigma * std::sqrt(mb * mb + md * md);
        arotation = eng::radToDeg(std::atan2(mc, ma));
        ashearY = eng::radToDeg(std::atan2(-sigma * yx, sigma * yp));
    } else {
        ascaleX = 0;
        ascaleY = std::sqrt(mb * mb + md * md);
        arotation = 0;
        ashearY = eng::radToDeg(std::atan2(md, mb)) - 90;
    }
}

void Bone::rotateWorld(float degrees) {
    float r = eng::degToRad(degrees), cos = std::cos(r), sin = std::sin(r);
    float na = cos * a - sin * c, nb = cos * b - sin * d;
    float nc = sin * a + cos * c, nd = sin * b + cos * d;
    a = na, b = nb, c = nc, d = nd;
    appliedValid_ = false;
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
