// The pirate ship's count of shots left: two rolling digits, tens and units, each a clipping window over a
// front picture (the digit shown) and a back one waiting below it (the next digit). One shot rolls the units
// (and the tens when they change) up by 1.8 picture heights in 0.5 s, then both pictures are reset to show
// the new count.
#pragma once

#include <functional>

class TQLayer;
class TQSprite;
namespace eng {
class Node;
}

class P006Counter {
public:
    static constexpr float kRoll = 0.5f;
    static constexpr float kRollHeights = 1.8f;

    struct Digit {
        TQLayer* window = nullptr;
        TQSprite* front = nullptr;
        TQSprite* back = nullptr;
        int frontShows = 0;
        int backShows = 0;
    };

    // Puts a clipping window of the picture's size in its place in `layout` (the picture goes) with both
    // digit pictures in it; an empty digit (logged) when the layout lacks the picture.
    static Digit makeDigit(TQSprite* picture, eng::Node* layout);

    void setDigits(Digit units, Digit tens) {
        m_units = units;
        m_tens = tens;
    }
    TQLayer* unitsWindow() const { return m_units.window; }
    TQLayer* tensWindow() const { return m_tens.window; }
    void setVisible(bool visible);
    // The front pictures show `shots` (not below 0), the back ones the count after the next shot.
    void prepare(int shots);
    // Rolls to the back pictures; `arrived` runs when the units have rolled.
    void rollDown(std::function<void()> arrived);
    // The count the front pictures show.
    int shown() const { return m_tens.frontShows * 10 + m_units.frontShows; }

private:
    static void show(Digit& digit, int front, int back);
    static void roll(const Digit& digit, std::function<void()> arrived);

    Digit m_units;
    Digit m_tens;
};
