// A seeded monkey: random taps, drags, long presses, two-finger gestures, back and menu keys, and trips to the
// background, driven through the real dispatcher on virtual time. The seed is printed so a failure repeats.
#pragma once

#include <cstdint>
#include <random>

namespace mivel::test {

class Harness;

class Monkey {
public:
    Monkey(Harness& harness, uint32_t seed);
    // Plays random gestures for `seconds` of virtual time.
    void play(double seconds);
    uint32_t seed() const { return seed_; }

private:
    void oneGesture();
    float x();
    float y();

    Harness& harness_;
    uint32_t seed_;
    std::mt19937 random_;
};

}  // namespace mivel::test
