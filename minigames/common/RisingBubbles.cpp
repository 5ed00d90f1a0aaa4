// RisingBubbles: making the bubbles, each rise, the sound, and the next rise.
#include "minigames/common/RisingBubbles.h"

#include "app/CommonSound.h"
#include "kit/TQLog.h"
#include "kit/TQSkeletonAnimation.h"
#include "kit/TQUtils.h"
#include "minigames/common/_DL.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/scene/Director.h"

namespace MiniGame {

namespace {

// One key serves both the isPlaying test and the play call in rise(), so the check always concerns
// the sound that would be started.
const TQSoundKey kBubbleSound{"Common:bubble1"};

// The wait runs as an action on the given node, so each bubble times its own rises independently
// of the others.
void after(eng::Node* node, float seconds, std::function<void()> then) {
    node->runAction(
        eng::Sequence::create(eng::DelayTime::create(seconds), eng::CallFunc::create(std::move(then))));
}

}  // namespace

const TQSkeletonFile RisingBubbles::kSkeletons[2] = {TQSkeletonFile{"game/skeleton/pump/pump"},
                                                     TQSkeletonFile{"game/skeleton/pump/pump2"}};
const TQSkeletonAnimationName RisingBubbles::kRise[2] = {{kSkeletons[0], "aniIdle"},
                                                         {kSkeletons[1], "aniIdle"}};

// The limit function is kept and asked again at every rise, so the limit may move during the game.
// The waits and listeners capture this object, which therefore has to outlive them.
void RisingBubbles::start(eng::Node* layout, std::function<float()> limitY) {
    m_limitY = std::move(limitY);
    for (int i = 0; i < kCount; ++i) {
        const TQSkeletonFile& file = kSkeletons[_DL::random_range_0_to(0, 2)];  // even chance
        TQSkeletonAnimation* bubble = TQSkeletonAnimation::createWithFile(file.path());
        if (!bubble) {
            TQ_LOG("no bubble skeleton %s", file.path());
            continue;
        }
        bubble->setVisible(false);
        layout->addChild(bubble);
        bubble->update(0);
        bubble->setTimeScale(1.2f);
        bubble->setCompleteListener([this](int track, int) { risen(track); });
        // The index comes from the list's size, not from i, so a skipped skeleton leaves no gap:
        // with the second of five missing, the indexes are 0 to 3.
        int index = int(m_bubbles.size());
        m_bubbles.push_back(bubble);
        after(bubble, float(_DL::random_range_0_to(1, 5)), [this, index] { rise(index); });
    }
}

void RisingBubbles::rise(int index) {
    TQSkeletonAnimation* bubble = m_bubbles[size_t(index)];
    eng::Director& director = eng::Director::getInstance();
    eng::Vec2 origin = director.getVisibleOrigin();
    bubble->setLocalZOrder(_DL::random_range_0_to(2, 40));
    // This is how far the box reaches above the position point. With a limit of 500 and 120 above,
    // y is drawn below 380.
    float above = bubble->getBoundingBox().getMaxY() - bubble->getPositionY();
    int x = _DL::random_range_0_to(int(origin.x), int(origin.x + director.getVisibleSize().width));
    int y = _DL::random_range_0_to(int(origin.y), int(m_limitY() - above));
    bubble->setPosition(bubble->getParent()->convertToNodeSpace({float(x), float(y)}));
    bubble->setScale(float(_DL::random_range_0_to(8, 11)) / 10);
    bubble->setVisible(true);
    // Both skeletons call the animation "aniIdle", so the first entry serves either. The bubble's
    // index is its track number, which the completion listener hands to risen() to find the bubble
    // again.
    bubble->playAnimation(kRise[0].name(), false, index);
    int64_t now = TQUtils::millisecond();
    // The time is shared by the bubbles and changes only when the sound starts, so a silent rise
    // does not lengthen the pause.
    if (!Common::sound.isPlaying(kBubbleSound) && now - m_lastSound >= kSoundGapMs) {
        m_lastSound = now;
        Common::sound.play(kBubbleSound);
    }
}

void RisingBubbles::risen(int track) {
    if (track < 0 || track >= int(m_bubbles.size())) return;
    TQSkeletonAnimation* bubble = m_bubbles[size_t(track)];
    bubble->setVisible(false);
    after(bubble, float(_DL::random_range_0_to(4, 10)), [this, track] { rise(track); });
}

}  // namespace MiniGame
