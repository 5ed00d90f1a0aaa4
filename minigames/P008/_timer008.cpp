/*
 * Counts from one number to another, up or down, by rolling digit pictures through a clipped row.
 * Set-up measures the ten digit pictures, makes a pair of sprites for each column and saves their
 * resting places. Each tick starts the roll and moves the current value on at once; when the roll
 * ends, prepareNextNumber puts the sprites back and loads the next pair of values. Reaching the
 * target unschedules the tick and then runs the caller's function.
 */
#include "minigames/P008/_timer008.h"

#include <algorithm>
#include <cmath>

#include "app/CommonSound.h"
#include "kit/TQSprite.h"
#include "minigames/P008/P008Files.h"
#include "minigames/common/_DL.h"
#include "platform/engine/actions/Actions.h"

namespace {

constexpr const char* kTickKey = "_timer008.updateTimer";
const TQSoundKey kTick{"P008:sfx_05"};
// Steps this close to the target tick audibly.
constexpr int kAudibleSteps = 9;

// Zero has one digit and 305 has three. Callers pass values already raised to at least zero.
int digitCount(int value) {
    int n = 1;
    while (value >= 10) {
        value /= 10;
        ++n;
    }
    return n;
}

}  // namespace

_timer008* _timer008::create(const std::string& prefix, int start, int target, float spacing,
                             float extraHeight, float leftMargin, float rightMargin) {
    return eng::createInit<_timer008>(prefix, start, target, spacing, extraHeight, leftMargin, rightMargin);
}

bool _timer008::init(const std::string& prefix, int start, int target, float spacing, float extraHeight,
                     float leftMargin, float rightMargin) {
    if (!TQLayer::init()) return false;
    m_prefix = prefix;
    // Negative ends become zero, since the digit arithmetic and the picture names are made for
    // digits 0 to 9.
    m_start = std::max(start, 0);
    m_target = std::max(target, 0);
    m_current = m_start;
    m_spacing = spacing;
    m_extraHeight = extraHeight;
    m_leftMargin = leftMargin;
    m_rightMargin = rightMargin;
    calNumberWidthAndHegiht();
    createShowNumber();
    return true;
}

std::string _timer008::getNumberFile(int digit) const {
    return m_prefix + _DL::num_to_string(digit, 3) + ".png";
}

// Loads each digit once just to measure it, so that every column gets the same width whatever it
// shows. A digit whose picture does not load is left out of the measurement.
void _timer008::calNumberWidthAndHegiht() {
    for (int d = 0; d <= 9; ++d) {
        TQSprite* probe = TQSprite::create(getNumberFile(d));
        if (!probe) continue;
        m_widest = std::max(m_widest, probe->getContentSize().width);
        m_tallest = std::max(m_tallest, probe->getContentSize().height);
    }
}

void _timer008::createShowNumber() {
    // The longer end decides the number of columns, so counting from 100 to 5 keeps three of them
    // and shows 005.
    int pairs = std::max(digitCount(m_start), digitCount(m_target));
    for (int i = 0; i < pairs; ++i) {
        Pair pair{TQSprite::create(), TQSprite::create()};
        addChild(pair.front);
        addChild(pair.back);
        m_pairs.push_back(pair);
    }
    composing();
}

void _timer008::composing() {
    for (size_t i = 0; i < m_pairs.size(); ++i) {
        // With a left margin of 10, digits 30 wide and a spacing of 4, the first two centres are
        // at 25 and 59.
        float x = float(i) * m_spacing + m_leftMargin + (float(i) + 0.5f) * m_widest;
        m_pairs[i].front->setPosition(x, m_tallest / 2);
        // The back's centre lies exactly one digit height plus the extra height below the front's,
        // the same distance as the roll in updateTimer, so a roll ends with the back where the
        // front was.
        m_pairs[i].back->setPosition(x, -m_tallest / 2 - m_extraHeight);
        m_pairs[i].front->saveCurrentPosition();
        m_pairs[i].back->saveCurrentPosition();
    }
    float n = float(m_pairs.size());
    eng::Size size((n - 1) * m_spacing + m_leftMargin + n * m_widest + m_rightMargin,
                   m_tallest + m_extraHeight);
    setContentSize(size);
    setClipArea({0, 0, size.width, size.height});
    // Must follow the saving of positions above, because it restores them.
    prepareNextNumber();
}

int _timer008::digitAt(int value, size_t pair) const {
    // Drops one decimal place for each column to the right: for 305 in three columns, column 0
    // divides twice and gives 3, column 1 gives 0 and column 2 gives 5.
    for (size_t i = pair + 1; i < m_pairs.size(); ++i)
        value /= 10;
    return value % 10;
}

void _timer008::prepareNextNumber() {
    // At the target the next value is the current one, so both sprites of each pair show the same
    // picture and nothing is left to roll.
    int next = m_current == m_target ? m_current : m_current + (m_target > m_current ? 1 : -1);
    for (size_t i = 0; i < m_pairs.size(); ++i) {
        Pair& pair = m_pairs[i];
        for (TQSprite* sprite : {pair.front, pair.back}) {
            sprite->stopAllActions();
            sprite->restoreSavedPosition();
        }
        pair.front->loadSpriteTexture(getNumberFile(digitAt(m_current, i)), false, true);
        pair.back->loadSpriteTexture(getNumberFile(digitAt(next, i)), false, true);
    }
}

void _timer008::startTimer(float interval, std::function<void()> onTarget) {
    m_interval = interval;
    m_onTarget = std::move(onTarget);
    m_running = true;
    // The first step comes after one interval, not at once. If start and target are equal, that
    // first tick goes straight to the callback.
    schedule([this](float dt) { updateTimer(dt); }, interval, kTickKey);
}

void _timer008::stopTime() {
    m_running = false;
    unschedule(kTickKey);
}

void _timer008::setMyPosition(const eng::Vec2& world) {
    P008Files::centreOn(this, world);
}

void _timer008::updateTimer(float) {
    // The roll has to end before the next tick, or the reset would come too late: an interval of 1
    // s rolls for 0.1 s, one of 0.05 s for 0.04 s.
    float roll = m_interval > 0.1f ? 0.1f : m_interval - 0.01f;
    eng::Vec2 up(0, m_tallest + m_extraHeight);
    for (size_t i = 0; i < m_pairs.size(); ++i) {
        Pair& pair = m_pairs[i];
        bool changes = pair.front->getSpriteFileName() != pair.back->getSpriteFileName();
        bool last = i + 1 == m_pairs.size();
        if (changes) {
            pair.front->runAction(eng::MoveBy::create(roll, up));
            // Only the last column carries the reset, so the row is reset once for each step and
            // after the roll. If that column does not change, the branch below waits the same time
            // instead.
            if (last) {
                pair.back->runAction(eng::Sequence::create(
                    eng::MoveBy::create(roll, up), eng::CallFunc::create([this] { prepareNextNumber(); })));
            } else {
                pair.back->runAction(eng::MoveBy::create(roll, up));
            }
        } else if (last) {
            pair.back->runAction(eng::Sequence::create(
                eng::DelayTime::create(roll), eng::CallFunc::create([this] { prepareNextNumber(); })));
        }
    }
    // The value moves on while the old digits are still rolling; the reset at the end of the roll
    // then loads this new value into the fronts.
    if (m_current != m_target) m_current += m_target > m_current ? 1 : -1;
    if (std::abs(m_target - m_current) <= kAudibleSteps) Common::sound.play(kTick);
    if (m_current == m_target) {
        // Stopped before the callback, so the callback finds the countdown no longer running. The
        // last roll is an action, not part of the tick, and still plays out.
        stopTime();
        if (m_onTarget) m_onTarget();
    }
}

std::vector<std::string> _timer008::shownFiles() const {
    std::vector<std::string> files;
    for (const Pair& pair : m_pairs)
        files.push_back(pair.front->getSpriteFileName());
    return files;
}
