// _fish: the frames, the crossing, the hops and long swims, the turning, the shaking and the release.
#include "minigames/P004/_fish.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "kit/TQLog.h"
#include "kit/TQUtils.h"
#include "minigames/common/_DL.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/render/SpriteFrameCache.h"

namespace {

// Moves one sprite across a band of water by running engine actions and watching the result each
// frame. prepareSwim() turns s_moveRect into the start, the end and the height limits that the
// swimming moves read, so the area has to be set and prepareSwim() run before them. It then starts
// either a chain of hops, each planned when the last one ends, or a single long path. The path
// builders only return actions; changeDirection() runs beside them, tilts the sprite along its
// actual movement and, at m_endX, stops everything and sets m_reachedEnd.
constexpr const char* kTurningKey = "_fish.changeDirection";
constexpr float kRadiansToDegrees = 57.29578f;

// The time a move of `distance` takes at a speed drawn for it.
float swimSeconds(float distance) {
    // The speed is in units per second, so a move of 300 takes about 2 to 6 s. The absolute value
    // is needed because moves to the left pass a negative distance.
    return std::fabs(distance) / float(_DL::random_range_0_to(50, 150));
}

// Draws a separate speed for each segment but returns only the sum, which becomes the duration of
// the whole spline.
float segmentsSeconds(const std::vector<eng::Vec2>& points) {
    float seconds = 0;
    for (size_t i = 1; i < points.size(); ++i)
        seconds += swimSeconds(points[i].distance(points[i - 1]));
    return seconds;
}

eng::FiniteTimeAction* spline(const std::vector<eng::Vec2>& points, float seconds) {
    // A cardinal spline passes through each of its points, so the points are places the fish
    // really visits.
    return eng::CardinalSplineTo::create(seconds, points, 0);
}

}  // namespace

eng::Rect _fish::s_moveRect;

std::string _fish::frameName(int kind, int frame) {
    return "fish" + _DL::num_to_string(kind, 3) + "_" + _DL::num_to_string(frame, 3) + ".png";
}

_fish* _fish::create(int kind, int frames) {
    return eng::createInit<_fish>(kind, frames);
}

bool _fish::init(int kind, int frames) {
    // The first frame has to be in the sprite-frame cache already, or init() fails.
    if (!initWithSpriteFrameName(frameName(kind, 1))) return false;
    m_kind = kind;
    m_frames = std::max(frames, 1);
    return true;
}

// ---- the crossing
// -------------------------------------------------------------------------------------------------

void _fish::prepareSwim(bool toRight) {
    m_toRight = toRight;
    // The pictures face right; mirroring turns the nose to the left. changeDirection() relies on
    // this mirroring for its angles.
    if (!toRight) setScaleX(-1);
    startFrameAnimation();
    eng::Vec2 origin = _DL::world_to_node(this, s_moveRect.origin, false);
    // The longest side is used as the margin, so the fish is out of sight at both ends whatever
    // its tilt. With an area from 0 to 1000 and a side of 100, it swims from -100 to 1100, or the
    // other way after the swap.
    float reach = _DL::node_side_most_length(this);
    m_startX = origin.x - reach;
    m_endX = origin.x + s_moveRect.size.width + reach;
    if (!toRight) std::swap(m_startX, m_endX);
    m_lowerY = origin.y + reach;
    m_upperY = origin.y + s_moveRect.size.height - reach;
    setPosition(m_startX, float(_DL::random_range_0_to(int(m_lowerY), int(m_upperY))));
    // The position is set first, because startTurning() records it as the point from which the
    // first direction is measured.
    startTurning();
    if (_DL::random_probability(1, 2)) {
        nextHop();
    } else {
        longSwim();
    }
}

void _fish::startFrameAnimation() {
    std::vector<eng::Ref*> frames;
    for (int frame = 1; frame <= m_frames; ++frame) {
        // Frames missing from the cache are skipped. With none left the sprite keeps its still
        // picture.
        if (eng::SpriteFrame* picture =
                eng::SpriteFrameCache::getInstance().getSpriteFrameByName(frameName(m_kind, frame)))
            frames.push_back(picture);
    }
    if (frames.empty()) return;
    runAction(eng::RepeatForever::create(eng::Animate::create(eng::Animation::create(frames, kFrameDelay))));
}

float _fish::clampY(float y) const {
    // std::clamp needs its limits in order, and m_lowerY exceeds m_upperY when the area is less
    // than two margins high.
    return std::clamp(y, std::min(m_lowerY, m_upperY), std::max(m_lowerY, m_upperY));
}

// ---- short hops
// ---------------------------------------------------------------------------------------------------

void _fish::nextHop() {
    // The next hop is planned only when this one is over, so it starts from the position really
    // reached. The chain has no end of its own: changeDirection() breaks it at the far side by
    // stopping all actions.
    runAction(eng::Sequence::create(hop(), eng::CallFunc::create([this] { nextHop(); })));
}

eng::FiniteTimeAction* _fish::hop() {
    eng::Vec2 at = getPosition();
    int which = 2;
    // Each test runs only when the ones before it failed. Taking the calls as chances of a in b, a
    // slanted hop comes up in about 56 % of cases, a level one in 31 % and a spline in 12.5 %.
    if (_DL::random_probability(5, 10)) {
        which = 1;
    } else if (_DL::random_probability(5, 10)) {
        which = 2;
    } else if (_DL::random_probability(5, 10)) {
        which = 3;
    } else {
        which = _DL::random_probability(1, 2) ? 1 : 2;
    }
    if (which == 3) return splineHop();
    if (which == 1) {
        float dx = forward(float(_DL::random_range_0_to(50, 200)));
        eng::Vec2 to(at.x + dx, clampY(at.y + float(_DL::random_range_int(-40, 40))));
        return eng::MoveTo::create(swimSeconds(to.distance(at)), to);
    }
    float dx = forward(float(_DL::random_range_0_to(20, 200)));
    return eng::MoveBy::create(swimSeconds(dx), {dx, 0});
}

eng::FiniteTimeAction* _fish::splineHop() {
    struct Reach {
        int nearX, farX, lowY, highY;
    };
    constexpr Reach kReaches[] = {{200, 300, 30, 60}, {100, 200, 20, 40}, {300, 450, 60, 150}};
    int count = _DL::random_range_0_to(3, 6);
    // One reach is drawn for the whole hop, so its segments are alike in size. The current
    // position counts as the first point.
    const Reach& reach = kReaches[TQUtils::randomInt(3)];
    std::vector<eng::Vec2> points{getPosition()};
    while (int(points.size()) < count) {
        eng::Vec2 last = points.back();
        float x = last.x + forward(float(_DL::random_range_0_to(reach.nearX, reach.farX)));
        points.emplace_back(x, clampY(last.y + float(_DL::random_sign_A_to_B(reach.lowY, reach.highY))));
    }
    return spline(points, segmentsSeconds(points));
}

// ---- the long swim
// ------------------------------------------------------------------------------------------------

void _fish::longSwim() {
    eng::FiniteTimeAction* path = nullptr;
    // The later chances apply only to what the earlier ones left over: about 71 % straight, 15 %
    // curved and 14 % zigzag.
    if (_DL::random_probability(5, 10)) {
        path = straightPath();
    } else if (_DL::random_probability(3, 10)) {
        path = curvedPath();
    } else if (_DL::random_probability(4, 10)) {
        path = zigzagPath();
    } else {
        path = straightPath();
    }
    runAction(path);
}

eng::FiniteTimeAction* _fish::straightPath() {
    // Aiming 10 beyond m_endX makes sure the end check in changeDirection() is met before the move
    // runs out.
    float endX = m_endX + forward(10);
    float band = std::fabs(m_upperY - m_lowerY);
    eng::Vec2 to(endX, m_lowerY + float(_DL::random_range_0_to(0, int(band))));
    return eng::MoveTo::create(swimSeconds(endX - m_startX), to);
}

eng::FiniteTimeAction* _fish::curvedPath() {
    float span = std::fabs(m_endX - m_startX);
    float middle = m_lowerY + std::fabs(m_upperY - m_lowerY) / 2;
    // Targets alternate between the band's halves. The middle already holds the lower limit, which is added
    // again, so a raw target can lie above the band; every target is kept in it.
    auto target = [&](float y) {
        float r = float(_DL::random_range_int(int(-middle / 2), int(middle / 2)));
        float raw = y <= middle + m_lowerY ? middle + m_lowerY + middle / 2 + r : m_lowerY + middle / 2 + r;
        return clampY(raw);
    };
    float y1 = target(getPositionY());
    float y2 = target(y1);
    float endY = target(y2);
    float third = span / 3;
    auto controlX = [&](int k) {
        // A fish going left starts on the right, so its first control point is the one two thirds
        // along. With a span of 1200 the points lie near 400 and 800 going right, and near 800 and
        // 400 going left.
        int along = m_toRight ? k : 3 - k;
        return third * float(along) + float(_DL::random_range_int(int(-third / 3), int(third / 3)));
    };
    eng::BezierConfig curve;
    curve.controlPoint1 = {controlX(1), y1};
    curve.controlPoint2 = {controlX(2), y2};
    curve.endPosition = {m_endX + forward(10), endY};
    return eng::BezierTo::create(swimSeconds(span), curve);
}

eng::FiniteTimeAction* _fish::zigzagPath() {
    float distance = std::fabs(m_endX - m_startX) + 20;
    eng::Vec2 at = getPosition();
    std::vector<eng::Vec2> points{at};
    if (_DL::random_probability(1, 2)) {
        int segments = _DL::random_range_int(3, 10);
        float step = distance / float(segments);
        // The sway is half a step: a distance of 1220 in 5 segments gives steps of 244 and points
        // 122 above and below the starting height, unless the band cuts them.
        float sway = distance / float(2 * segments);
        float side = _DL::random_probability(1, 2) ? 1.0f : -1.0f;
        for (int i = 1; i <= segments; ++i, side = -side)
            points.emplace_back(at.x + forward(step * float(i)), clampY(at.y + side * sway));
    } else {
        float band = std::fabs(m_upperY - m_lowerY);
        float mid = std::min(m_lowerY, m_upperY) + band / 2;
        // A band lower than two points would give no amplitude and an endless wave.
        float amplitude = std::max(float(_DL::random_range_0_to(80, int(band / 2))), 1.0f);
        // The extra segment carries the wave past the end. For a distance of 1220 and an amplitude
        // of 100, 6.1 becomes 7 segments, which cover 1400.
        int segments = int(distance / (2 * amplitude)) + 1;
        // A fish in the upper half turns down first and one in the lower half turns up, so the
        // first point is on the far side of the middle.
        float side = at.y >= mid ? -1.0f : 1.0f;
        for (int i = 1; i <= segments; ++i, side = -side)
            points.emplace_back(at.x + forward(2 * amplitude * float(i)), clampY(mid + side * amplitude));
    }
    return spline(points, swimSeconds(distance));
}

// ---- turning, catching, releasing
// ---------------------------------------------------------------------------------

void _fish::startTurning() {
    m_lastPosition = getPosition();
    schedule([this](float dt) { changeDirection(dt); }, 0, kTurningKey);
}

void _fish::stopChangeDirection() {
    unschedule(kTurningKey);
}

void _fish::changeDirection(float) {
    eng::Vec2 at = getPosition();
    // This check comes before the tilt and is what ends a crossing, so a fish whose turning has
    // been stopped no longer reports its end.
    if (m_toRight ? at.x >= m_endX : at.x <= m_endX) {
        m_reachedEnd = true;
        stopChangeDirection();
        stopAllActions();
        return;
    }
    // Without movement there is no direction; returning keeps the last tilt instead of levelling
    // the fish.
    if (at == m_lastPosition) return;
    eng::Vec2 d = (at - m_lastPosition).normalized();
    if (m_toRight) {
        // Rotation counts clockwise, so a fish going right needs a negative angle to rise: moving
        // by (1, 1) gives -45 degrees. The mirrored fish needs a positive one, so moving by (-1,
        // 1) gives 45.
        d.y = -d.y;
    } else {
        d.x = std::fabs(d.x);
    }
    setRotation(std::atan2(d.y, d.x) * kRadiansToDegrees);
    m_lastPosition = at;
}

// The two jerks are drawn once and then repeated every 0.15 s. The closing MoveTo returns to the
// parent's origin, so the relative moves cannot add up to a drift. A swim still running is not
// ended here.
void _fish::shakeAction() {
    eng::Vec2 first(float(_DL::random_sign_A_to_B(0, 15)), float(_DL::random_sign_A_to_B(0, 15)));
    eng::Vec2 second(float(_DL::random_sign_A_to_B(0, 15)), float(_DL::random_sign_A_to_B(0, 15)));
    runAction(eng::RepeatForever::create(eng::Sequence::create(eng::MoveBy::create(0.05f, first),
                                                               eng::MoveBy::create(0.05f, second),
                                                               eng::MoveTo::create(0.05f, {}))));
}

void _fish::backToOceanAction() {
    stopAllActions();
    setScaleX(m_toRight ? 1 : -1);
    // The goal is a third of the band below its upper limit: 300 for limits of 100 and 400. The x
    // stays as it is.
    eng::Vec2 into(getPositionX(), m_upperY - (m_upperY - m_lowerY) / 3);
    runAction(eng::Sequence::create(eng::EaseIn::create(eng::MoveTo::create(0.5f, into), 2.5f),
                                    eng::CallFunc::create([this] {
                                        startFrameAnimation();
                                        // Turning starts only after the drop, so the first
                                        // direction is measured from the landing point.
                                        startTurning();
                                        nextHop();
                                    })));
}
