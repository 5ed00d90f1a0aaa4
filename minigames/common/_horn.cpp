// _horn: the pull band, the tap, the spring back, and the way to the ocean after the horn's animation.
#include "minigames/common/_horn.h"

#include "app/CommonSound.h"
#include "app/Loading.h"
#include "kit/TQLog.h"
#include "kit/TQSkeletonAnimation.h"
#include "kit/TQTouchEvent.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/events/Touch.h"
#include "platform/engine/scene/Director.h"

const TQSkeletonFile _horn::kSkeleton{"game/skeleton/qidi/qidi"};
const TQSkeletonAnimationName _horn::kIdle{kSkeleton, "aniIdle"};
const TQSkeletonAnimationName _horn::kClick{kSkeleton, "aniClick"};

namespace {

const TQSoundKey kHornSound{"P001:sfx_03"};
constexpr int kBlowTrack = 1;
constexpr const char* kOceanKey = "gotoOceanScene";

}  // namespace

TQSkeletonAnimation* _horn::create(eng::Node* parent, std::function<void()> onBlow) {
    TQSkeletonAnimation* horn = TQSkeletonAnimation::createWithFile(kSkeleton.path());
    if (!horn) {
        TQ_LOG("no horn %s", kSkeleton.path());
        return nullptr;
    }
    const eng::Director& director = eng::Director::getInstance();
    eng::Vec2 origin = director.getVisibleOrigin();
    eng::Size visible = director.getVisibleSize();
    parent->addChild(horn, 50);
    horn->setPosition(origin.x + visible.width - 100, origin.y + visible.height - 80);
    horn->setCompleteListener([horn](int track, int) {
        if (track != kBlowTrack) return;
        horn->scheduleOnce([](float) { Loading::gotoScene(GameNumber::OceanScene, nullptr); }, kOceanDelay,
                           kOceanKey);
    });
    idle(horn);
    horn->setClickAble(true);
    horn->setClickEffect(false);
    horn->setMoveAble(true);
    horn->setMoveEffect(false);
    horn->setHorizontalMove(false);
    horn->setEnabled(true, true);
    horn->saveCurrentPosition();
    horn->setOnWillMoveTo([horn](eng::Node*, TQTouchEvent* event) { return willMoveTo(horn, event); });
    horn->setOnTouchEnded([horn, onBlow = std::move(onBlow)](eng::Node*, TQTouchEvent* event) {
        touchEnded(horn, event, onBlow);
    });
    return horn;
}

void _horn::idle(TQSkeletonAnimation* horn) {
    if (horn) horn->playAnimation(kIdle.name(), true, 0);
}

bool _horn::willMoveTo(TQSkeletonAnimation* horn, TQTouchEvent* event) {
    event->setIsClick(false);
    if (event->touch && horn->getParent()) {
        float y = horn->getParent()->convertToNodeSpace(event->touch->getLocation()).y;
        float top = eng::Director::getInstance().getVisibleSize().height;
        if (y > top - 180 && y < top - 80) horn->setPositionY(y);
    }
    return false;
}

void _horn::touchEnded(TQSkeletonAnimation* horn, TQTouchEvent* event, const std::function<void()>& onBlow) {
    if (!horn->isEnabled()) return;
    horn->setEnabled(false, true);
    if (onBlow) onBlow();
    if (event->isClick()) {
        horn->stopAllAnimation();
        blow(horn);
        return;
    }
    horn->runAction(eng::Sequence::create(eng::MoveTo::create(kSpringBack, horn->getSavedPosition()),
                                          eng::CallFunc::create([horn] { blow(horn); })));
}

void _horn::blow(TQSkeletonAnimation* horn) {
    Common::sound.play(kHornSound);
    horn->playAnimation(kClick.name(), false, kBlowTrack);
}
