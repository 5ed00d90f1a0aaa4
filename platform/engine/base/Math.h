// Value types of the 2D engine: points, sizes, rectangles, affine transforms and colours.
//
// Coordinates are in design points with the origin at the bottom left and y pointing up. Angles given to
// nodes are in degrees, clockwise; the transforms here work in radians.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace eng {

constexpr float kPi = 3.14159265358979323846f;
inline float degToRad(float d) {
    return d * kPi / 180.0f;
}
inline float radToDeg(float r) {
    return r * 180.0f / kPi;
}

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) { return *this = *this + o; }
    Vec2& operator-=(Vec2 o) { return *this = *this - o; }
    Vec2& operator*=(float s) { return *this = *this * s; }
    constexpr bool operator==(const Vec2&) const = default;

    float length() const { return std::sqrt(x * x + y * y); }
    // Saves the square root when lengths are only compared with each other.
    float lengthSquared() const { return x * x + y * y; }
    float distance(Vec2 o) const { return (*this - o).length(); }
    float dot(Vec2 o) const { return x * o.x + y * o.y; }
    // The z part of the 3D cross product, positive when `o` lies counter-clockwise of this vector:
    // (1, 0) cross (0, 1) is 1.
    float cross(Vec2 o) const { return x * o.y - y * o.x; }
    // Radians counter-clockwise from the x axis, within -pi to pi; (0, 1) gives pi/2. Node angles
    // run the other way and in degrees.
    float angle() const { return std::atan2(y, x); }
    Vec2 normalized() const {
        float l = length();
        // A zero vector has no direction and stays zero, which avoids a division by zero.
        return l > 0 ? *this / l : Vec2{};
    }
    // `t` is not clamped: from (0, 0) to (10, 0), 0.5 gives (5, 0) and 1.5 overshoots to (15, 0).
    Vec2 lerp(Vec2 to, float t) const { return *this + (to - *this) * t; }
    // Each axis is compared by itself, so the tolerance is a square of half-width `eps`, not a
    // circle.
    bool fuzzyEquals(Vec2 o, float eps) const {
        return std::fabs(x - o.x) <= eps && std::fabs(y - o.y) <= eps;
    }
};

struct Size {
    float width = 0, height = 0;
    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr Size operator*(float s) const { return {width * s, height * s}; }
    constexpr Size operator/(float s) const { return {width / s, height / s}; }
    constexpr bool operator==(const Size&) const = default;
};

struct Rect {
    Vec2 origin;
    Size size;
    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(Vec2 o, Size s) : origin(o), size(s) {}
    constexpr bool operator==(const Rect&) const = default;

    float getMinX() const { return origin.x; }
    float getMaxX() const { return origin.x + size.width; }
    float getMidX() const { return origin.x + size.width * 0.5f; }
    float getMinY() const { return origin.y; }
    float getMaxY() const { return origin.y + size.height; }
    float getMidY() const { return origin.y + size.height * 0.5f; }
    // All four edges count as inside, so a point on the border shared by two adjacent rectangles
    // is in both.
    bool containsPoint(Vec2 p) const {
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    // Looks for a gap on either axis and negates the result. The strict comparisons make
    // rectangles that merely touch count as meeting.
    bool intersectsRect(const Rect& r) const {
        return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
                 r.getMaxY() < getMinY());
    }
    // The overlap of two rectangles; an empty rectangle at the origin when they do not meet.
    Rect intersection(const Rect& r) const {
        float x0 = std::max(getMinX(), r.getMinX()), y0 = std::max(getMinY(), r.getMinY());
        float x1 = std::min(getMaxX(), r.getMaxX()), y1 = std::min(getMaxY(), r.getMaxY());
        // Touching rectangles pass this test and give a zero-width or zero-height overlap: (0, 0,
        // 10, 10) with (10, 0, 5, 10) gives (10, 0, 0, 10).
        if (x1 < x0 || y1 < y0) return {};
        return {x0, y0, x1 - x0, y1 - y0};
    }
    // An empty rectangle is not skipped; its origin still counts. Joining the default rectangle
    // with (10, 10, 5, 5) gives (0, 0, 15, 15), so start an accumulation from the first real
    // rectangle.
    Rect unionWith(const Rect& r) const {
        float x0 = std::min(getMinX(), r.getMinX()), y0 = std::min(getMinY(), r.getMinY());
        float x1 = std::max(getMaxX(), r.getMaxX()), y1 = std::max(getMaxY(), r.getMaxY());
        return {x0, y0, x1 - x0, y1 - y0};
    }
};

// Maps (x, y) to (a*x + c*y + tx, b*x + d*y + ty).
struct AffineTransform {
    // (a, b) is where the x unit vector lands and (c, d) where the y unit vector lands; the
    // defaults leave points unchanged.
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static constexpr AffineTransform identity() { return {}; }
    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Leaves out the translation, since directions and offsets do not change when the origin
    // moves.
    Vec2 applyToVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    // this applied after `first`: (this ∘ first)(p) = this(first(p)).
    AffineTransform after(const AffineTransform& first) const {
        // The translation of `first` also passes through this matrix, so order matters: scaling by
        // 2 after moving by (3, 0) gives tx = 6, while moving after scaling gives tx = 3.
        return {a * first.a + c * first.b,        b * first.a + d * first.b,
                a * first.c + c * first.d,        b * first.c + d * first.d,
                a * first.tx + c * first.ty + tx, b * first.tx + d * first.ty + ty};
    }
    AffineTransform inverse() const {
        float det = a * d - b * c;
        // A transform that flattens the plane, such as a zero scale, cannot be undone; the answer
        // is then the identity, so callers never divide by zero here.
        if (det == 0) return {};
        float inv = 1.0f / det;
        // The new translation is the old one sent through the inverted matrix and negated. For
        // scale 2 and tx = 6, det is 4, a becomes 0.5 and tx becomes -3, so 5 maps to 16 and back
        // to 5.
        return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
    }
    Rect applyToRect(const Rect& r) const;
    bool operator==(const AffineTransform&) const = default;
};

// Gives the upright box around the four transformed corners. Under rotation it is larger than the
// shape itself: a unit square turned by 45 degrees gets sides of about 1.41, so applying the
// inverse to the result does not restore the original.
inline Rect AffineTransform::applyToRect(const Rect& r) const {
    Vec2 p[4] = {apply({r.getMinX(), r.getMinY()}), apply({r.getMaxX(), r.getMinY()}),
                 apply({r.getMinX(), r.getMaxY()}), apply({r.getMaxX(), r.getMaxY()})};
    // The bounds start at a real corner; starting at zero would stretch the box to the origin.
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const Vec2& q : p) {
        x0 = std::min(x0, q.x), x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

struct Color3B {
    uint8_t r = 255, g = 255, b = 255;
    constexpr bool operator==(const Color3B&) const = default;
    static constexpr Color3B white() { return {255, 255, 255}; }
    static constexpr Color3B black() { return {0, 0, 0}; }
};

struct Color4B {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr bool operator==(const Color4B&) const = default;
};

struct Color4F {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color4F&) const = default;
    static Color4F from(Color3B c, uint8_t alpha) {
        // Dividing by 255 rather than 256 makes a full channel exactly 1.
        return {c.r / 255.f, c.g / 255.f, c.b / 255.f, alpha / 255.f};
    }
    static Color4F from(Color4B c) { return {c.r / 255.f, c.g / 255.f, c.b / 255.f, c.a / 255.f}; }
};

}  // namespace eng
