// ShipHorn: the pull band, the tap, the spring back and the blow.
#include "ship/ShipHorn.h"

#include <memory>

#include "app/CommonSound.h"
#include "kit/TQLog.h"
#include "kit/TQSkeletonAnimation.h"
#include "kit/TQTouchEvent.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/events/Touch.h"
#include "platform/engine/scene/Director.h"

const TQSkeletonFile ShipHorn::kSkeleton{"game/skeleton/qidi/qidi"};
const TQSkeletonAnimationName ShipHorn::kIdle{kSkeleton, "aniIdle"};
const TQSkeletonAnimationName ShipHorn::kClick{kSkeleton, "aniClick"};

namespace {

const TQSoundKey kHornSound{"P001:sfx_03"};

// Uses its own track, whose completion the listener set in create reports as onBlown.
void blow(TQSkeletonAnimation* horn) {
    Common::sound.play(kHornSound);
    horn->playAnimation(ShipHorn::kClick.name(), false, ShipHorn::kBlowTrack);
}

// Clearing the click mark makes letGo treat the release as a pull. The height is set here
// directly: at a visible height of 640 the horn follows between 460 and 560, both ends excluded,
// and outside the band it stays at its last height.
bool pull(TQSkeletonAnimation* horn, TQTouchEvent* event, const ShipHorn::Hooks& hooks) {
    event->setIsClick(false);
    if (event->touch && horn->getParent()) {
        float y = horn->getParent()->convertToNodeSpace(event->touch->getLocation()).y;
        float top = eng::Director::getInstance().getVisibleSize().height;
        if (y > top - ShipHorn::kPullLowest && y < top - ShipHorn::kPullHighest) horn->setPositionY(y);
    }
    if (hooks.onPull) hooks.onPull();
    return false;
}

// A horn already disabled ignores the release. Disabling comes before the hook and both branches,
// so no second blow can start during the spring back.
void letGo(TQSkeletonAnimation* horn, TQTouchEvent* event, const ShipHorn::Hooks& hooks) {
    if (!horn->isEnabled()) return;
    horn->setEnabled(false, true);
    if (hooks.onBlow) hooks.onBlow();
    // A tap has not moved the horn, so it blows at once with the other animations stopped; a pull
    // returns to the position saved in create first.
    if (event->isClick()) {
        horn->stopAllAnimation();
        blow(horn);
        return;
    }
    horn->runAction(
        eng::Sequence::create(eng::MoveTo::create(ShipHorn::kSpringBack, horn->getSavedPosition()),
                              eng::CallFunc::create([horn] { blow(horn); })));
}

}  // namespace

TQSkeletonAnimation* ShipHorn::create(eng::Node* parent, int zOrder, Hooks hooks) {
    TQSkeletonAnimation* horn = TQSkeletonAnimation::createWithFile(kSkeleton.path());
    if (!horn) {
        TQ_LOG("no horn %s", kSkeleton.path());
        return nullptr;
    }
    const eng::Director& director = eng::Director::getInstance();
    eng::Vec2 origin = director.getVisibleOrigin();
    eng::Size visible = director.getVisibleSize();
    parent->addChild(horn, zOrder);
    horn->setPosition(origin.x + visible.width - 100, origin.y + visible.height - 80);
    // The three listeners share the hooks; the horn owns them through its listeners.
    auto shared = std::make_shared<const Hooks>(std::move(hooks));
    // For the blow's track both hooks run, onAnimationEnd before onBlown; other tracks reach only
    // the first.
    horn->setCompleteListener([shared](int track, int) {
        if (shared->onAnimationEnd) shared->onAnimationEnd(track);
        if (track == kBlowTrack && shared->onBlown) shared->onBlown();
    });
    idle(horn);
    horn->setClickAble(true);
    horn->setClickEffect(false);
    horn->setMoveAble(true);
    horn->setMoveEffect(false);
    horn->setHorizontalMove(false);
    horn->setEnabled(true, true);
    // Must follow setPosition, since this is where letGo springs back to.
    horn->saveCurrentPosition();
    // The raw pointer in these handlers is good because the horn itself owns them.
    horn->setOnWillMoveTo(
        [horn, shared](eng::Node*, TQTouchEvent* event) { return pull(horn, event, *shared); });
    horn->setOnTouchEnded([horn, shared](eng::Node*, TQTouchEvent* event) { letGo(horn, event, *shared); });
    return horn;
}

// Accepts null, so the result of a failed create may be passed on.
void ShipHorn::idle(TQSkeletonAnimation* horn) {
    if (horn) horn->playAnimation(kIdle.name(), true, 0);
}
