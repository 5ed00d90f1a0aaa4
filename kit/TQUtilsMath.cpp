// Random numbers, the millisecond clock and angles.
#include <cmath>
#include <cstdlib>

#include "kit/TQUtils.h"
#include "platform/engine/base/Clock.h"

// The seed has a resolution of one second, so seeding twice within a second repeats the same
// sequence.
void TQUtils::randomize() {
    srand48(long(eng::Clock::seconds()));
}

// For a positive n the result lies between 0 and n - 1; the test for 0 avoids a division by zero.
long TQUtils::randomInt(long n) {
    return n == 0 ? 0 : lrand48() % n;
}

int64_t TQUtils::millisecond() {
    return eng::Clock::milliseconds();
}

float TQUtils::radianToDegree(float x) {
    return x * 57.29578f;
}

float TQUtils::degreeToRadian(float x) {
    return x * .017453292f;
}

// The slope angle of the line through both points, without direction, between -π/2 and π/2. The
// two tests keep level lines at 0 and avoid dividing by zero on upright ones.
float TQUtils::twoPointRadian(const eng::Vec2& a, const eng::Vec2& b) {
    float dx = a.x - b.x, dy = a.y - b.y;
    if (dy == 0) return 0;
    if (dx == 0) return 1.5707964f;
    return std::atan(dy / dx);
}

// Adds the missing half or full turn to give the direction from b to a, from 0 to 2π. For a = (0,
// 0) and b = (1, 1) the slope gives 0.785, and adding π gives 3.927, or 225 degrees. Equal points
// give π.
float TQUtils::twoPointRadianNormal(const eng::Vec2& a, const eng::Vec2& b) {
    constexpr float kPi = 3.1415927f;
    float angle = twoPointRadian(a, b);
    if (b.x < a.x) {
        if (a.y <= b.y && angle < 0) angle += 2 * kPi;
    } else if (!(b.y < a.y && angle >= 0)) {
        angle += kPi;
    }
    return angle;
}

float TQUtils::twoPointDegreeNormal(const eng::Vec2& a, const eng::Vec2& b) {
    return radianToDegree(twoPointRadianNormal(a, b));
}

// For angles from 0 to 360 this is the shorter way round, from 0 to 180: 10 and 350 differ by
// -340, which gives 20.
float TQUtils::subDegree(float a, float b) {
    float d = a - b;
    if (d < -180) return d + 360;
    if (d < 0) return -d;
    if (d > 180) return 360 - d;
    return d;
}
