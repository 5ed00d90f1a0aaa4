// The beach's sea: pairs of wave strips that scroll sideways for ever, each pair at its own speed. When the
// leading strip of a pair has moved half its width past its edge, the other one is put right behind it.
#pragma once

#include <cstddef>
#include <vector>

class TQSprite;

class P006Waves {
public:
    // Strips missing from the layout are logged and their pair left out.
    void addPair(TQSprite* a, TQSprite* b, float speed);
    void updateWave(float dt);
    std::size_t pairs() const { return m_pairs.size(); }
    float speedOf(std::size_t pair) const { return m_pairs[pair].speed; }

private:
    struct Pair {
        TQSprite* a;
        TQSprite* b;
        float speed;  // points per second, negative to the left
    };
    std::vector<Pair> m_pairs;
};
