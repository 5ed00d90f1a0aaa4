// The wreck search's countdown: a row of digits that roll up, one step every tick, from the start value to
// the target, each digit shown by a picture (prefix + three-digit digit + ".png"). The last ten steps tick
// audibly, the step onto the target included; reaching the target stops the countdown and runs its function.
//
// Each digit is a pair of sprites: the front shows the current value, the back (below it, out of the clipped
// area) the next; a changing digit rolls both up by one digit's height and the row is then reset to show the
// new value in front.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "kit/TQLayer.h"

class TQSprite;

class _timer008 : public TQLayer {
public:
    static _timer008* create(const std::string& prefix, int start, int target, float spacing,
                             float extraHeight, float leftMargin, float rightMargin);

    using TQLayer::init;
    virtual bool init(const std::string& prefix, int start, int target, float spacing, float extraHeight,
                      float leftMargin, float rightMargin);
    virtual std::string getNumberFile(int digit) const;

    // Steps every `interval` seconds until the target, then runs `onTarget`.
    void startTimer(float interval, std::function<void()> onTarget);
    void stopTime();
    // Centres the countdown on a world point.
    void setMyPosition(const eng::Vec2& world);

    int getCurrent() const { return m_current; }
    bool isRunning() const { return m_running; }
    // The pictures a digit's front sprite shows, most significant first.
    std::vector<std::string> shownFiles() const;

private:
    struct Pair {
        TQSprite* front;
        TQSprite* back;
    };

    void calNumberWidthAndHegiht();
    void createShowNumber();
    void composing();
    void prepareNextNumber();
    void updateTimer(float dt);
    // The value's digit at a pair, with leading zeros.
    int digitAt(int value, size_t pair) const;

    std::vector<Pair> m_pairs;  // children of the layer
    std::function<void()> m_onTarget;
    std::string m_prefix;
    int m_start = 0, m_target = 0, m_current = 0;
    float m_interval = 1;
    float m_spacing = 0, m_extraHeight = 0, m_leftMargin = 0, m_rightMargin = 0;
    float m_widest = 0, m_tallest = 0;
    bool m_running = false;
};
