// Timelines: keyed values over time that an animation writes into a skeleton's pose.
//
// Applying a timeline at a time sets its property to the keyed value blended with a base by `alpha`: the
// setup pose (MixBlend::Setup, used by the lowest track and for properties only one side of a cross-fade
// keys) or the current pose (MixBlend::Replace, used to fade over what lower tracks or the outgoing animation
// left). Before the first key a Setup blend restores the setup value; Replace leaves the property alone.
//
// Keyed timelines ease between keys by the curve of the earlier key: linear, stepped (hold until the next
// key), or a cubic Bezier from (0, 0) to (1, 1) with two control points, evaluated exactly.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace skel {

class Skeleton;

enum class MixBlend { Setup, Replace };
enum class TimelineType : uint8_t {
    Rotate,
    Translate,
    Scale,
    Shear,
    Color,
    Attachment,
    Deform,
    Event,
    DrawOrder,
    IkConstraint,
    TransformConstraint,
    PathPosition,
    PathSpacing,
    PathMix,
    TwoColor
};

// `base` moved toward `target` by `alpha`; exactly `target` at full weight.
inline float mixValue(float base, float target, float alpha) {
    return alpha >= 1 ? target : base + (target - base) * alpha;
}

class Timeline {
public:
    virtual ~Timeline() = default;
    TimelineType type() const { return type_; }

    // Equal for timelines that write the same property, so a cross-fade can tell which properties both sides
    // key.
    virtual uint64_t propertyId() const = 0;
    // Writes the pose at `time` (already wrapped into the animation's duration).
    virtual void apply(Skeleton& skeleton, float time, float alpha, MixBlend blend) const = 0;

    int frameCount() const { return int(times_.size()); }
    const std::vector<float>& times() const { return times_; }
    float lastTime() const { return times_.empty() ? 0 : times_.back(); }

protected:
    explicit Timeline(TimelineType type) : type_(type) {}
    // Index of the last key at or before `time`; -1 before the first key.
    int frameAt(float time) const;
    static uint64_t makeId(TimelineType type, uint64_t index) { return uint64_t(type) << 56 | index; }

    std::vector<float> times_;

private:
    TimelineType type_;
};

struct Curve {
    enum class Kind : uint8_t { Linear, Stepped, Bezier };
    Kind kind = Kind::Linear;
    float cx1 = 0, cy1 = 0, cx2 = 1, cy2 = 1;

    // The eased fraction for a linear fraction `t` in [0, 1].
    float ease(float t) const;
};

// A timeline of `stride` floats per key.
class CurveTimeline : public Timeline {
public:
    // Keys must come in time order; the curve eases from this key to the next.
    void addFrame(float time, const float* values, Curve curve);
    const Curve& curve(int frame) const { return curves_[size_t(frame)]; }

protected:
    CurveTimeline(TimelineType type, int stride) : Timeline(type), stride_(stride) {}
    // The eased fraction of the way from key `frame` to the next one at `time`; 0 on the last key.
    float percentAt(int frame, float time) const;
    const float* values(int frame) const { return values_.data() + size_t(frame) * size_t(stride_); }
    // Interpolated values at `time` (at or after the first key) into out[stride].
    void valuesAt(float time, float* out) const;

private:
    int stride_;
    std::vector<float> values_;
    std::vector<Curve> curves_;
};

}  // namespace skel
