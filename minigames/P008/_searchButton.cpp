/*
 * Runs a button through three states by counting its uses and changing what a clip layer lets
 * through. A granted touch either plays the cooling skeleton, whose completion makes the button
 * ready again, or, on the last use, empties the clip. The wobble and the touch both work on the
 * button's scale, so each stops running actions and resets the scale first.
 */
#include "minigames/P008/_searchButton.h"

#include <algorithm>

#include "kit/TQHandles.h"
#include "kit/TQLog.h"
#include "kit/TQSkeletonAnimation.h"
#include "kit/TQSprite.h"
#include "minigames/P008/P008Files.h"
#include "platform/engine/actions/Actions.h"

namespace {

const TQSkeletonFile kCoolingSkeleton{"game/skeleton/p008/lengque/lengque"};
const TQSkeletonAnimationName kCoolingAnimation{kCoolingSkeleton, "aniLengque2"};
constexpr float kCoolingRise = 3.5f;
constexpr const char* kFillKey = "_searchButton.updateRect";
// Ten scales of 0.1 s each make a wobble of one second, and the last one brings the button back to
// its normal size.
constexpr float kWobble[] = {1.2f, 1, 1.15f, 1, 1.1f, 1, 1.2f, 1, 1.15f, 1};
constexpr float kWobbleStep = 0.1f;

}  // namespace

_searchButton* _searchButton::create(const std::string& readyFile, const std::string& spentFile,
                                     float fillTime, int uses) {
    return eng::createInit<_searchButton>(readyFile, spentFile, fillTime, uses);
}

bool _searchButton::init(const std::string& readyFile, const std::string& spentFile, float fillTime,
                         int uses) {
    if (!TQLayer::init()) return false;
    m_ready = TQSprite::create(readyFile);
    m_spent = TQSprite::create(spentFile);
    if (!m_ready || !m_spent) {
        TQ_LOG("the magnifier's pictures %s, %s cannot be loaded", readyFile.c_str(), spentFile.c_str());
        return false;
    }
    m_fillTime = fillTime;
    m_fill = fillTime;
    m_uses = uses;
    m_clip = TQLayer::create();
    m_clip->addChild(m_ready);
    addChild(m_clip, 2);
    addChild(m_spent, 1);
    composing();
    return true;
}

void _searchButton::composing() {
    eng::Size size = m_ready->getContentSize();
    m_ready->setPosition(size.width / 2, size.height / 2);
    m_spent->setPosition(m_spent->getContentSize().width / 2, m_spent->getContentSize().height / 2);
    setContentSize(size);
    m_clip->setContentSize(size);
    m_clip->setClipArea({0, 0, size.width, size.height});
    m_cooling = TQSkeletonAnimation::createWithFile(kCoolingSkeleton.path());
    // A missing skeleton does not fail init: touchButton then ends the cooling itself, in the same
    // call.
    if (!m_cooling) {
        TQ_LOG("no cooling skeleton %s; the magnifier is ready again at once", kCoolingSkeleton.path());
        return;
    }
    m_cooling->setPosition(size.width / 2, size.height / 2 + kCoolingRise);
    m_cooling->setVisible(false);
    m_cooling->setCompleteListener([this](int, int) { onTimerSkeletonPlayOver(); });
    // Being inside the clip, the skeleton disappears with the ready picture when the clip is
    // emptied.
    m_clip->addChild(m_cooling);
}

void _searchButton::setMyPosition(const eng::Vec2& world) {
    P008Files::centreOn(this, world);
}

bool _searchButton::touchButton() {
    if (m_state != Ready) return false;
    ++m_usesMade;
    // With three uses, the first two touches cool and the third spends the button; with one use,
    // the first touch already spends it. Both branches return true, since the use was granted.
    if (m_usesMade < m_uses) {
        stopAllActions();
        setScale(1);
        // Set before the animation starts or its completion is called directly. The other way
        // round, a button without a skeleton would be left cooling with nothing to end it.
        m_state = Cooling;
        if (m_cooling) {
            m_cooling->setVisible(true);
            m_cooling->playAnimation(kCoolingAnimation.name(), false, 0);
        } else {
            onTimerSkeletonPlayOver();
        }
    } else {
        m_state = Spent;
        m_clip->setClipArea({0, 0, 0, 0});
    }
    return true;
}

void _searchButton::onTimerSkeletonPlayOver() {
    m_state = Ready;
    if (m_cooling) m_cooling->setVisible(false);
}

bool _searchButton::canUseIt() {
    if (m_state != Ready || m_usesMade >= m_uses) return false;
    // A wobble cut short leaves an in-between scale, so the new one starts again from 1.
    stopAllActions();
    setScale(1);
    std::vector<eng::FiniteTimeAction*> steps;
    for (float scale : kWobble)
        steps.push_back(eng::ScaleTo::create(kWobbleStep, scale));
    runAction(eng::Sequence::create(steps));
    return true;
}

void _searchButton::updateRect(float dt) {
    m_fill = std::min(m_fill + dt, m_fillTime);
    eng::Size size = getContentSize();
    // The height follows the time: 1 s of a 4 s fill shows the lowest quarter. A fill time of zero
    // shows the whole picture.
    m_clip->setClipArea({0, 0, size.width, m_fillTime > 0 ? size.height * m_fill / m_fillTime : size.height});
    if (m_fill >= m_fillTime - 0.001f) {
        unschedule(kFillKey);
        m_state = Ready;
    }
}
