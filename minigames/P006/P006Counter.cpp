// P006Counter: the clipping windows, the digit pictures, the roll.
#include "minigames/P006/P006Counter.h"

#include <algorithm>

#include "kit/TQHandles.h"
#include "kit/TQLayer.h"
#include "kit/TQLog.h"
#include "kit/TQSprite.h"
#include "minigames/common/_DL.h"
#include "platform/engine/actions/Actions.h"

namespace {

// Builds a rolling digit out of a layout picture and moves its two pictures between a rest place
// and a rolled place. makeDigit saves the rest places, show returns the pictures to them, and roll
// shifts the pictures by a relative distance. So prepare has to run again after a rollDown, or the
// next roll would start where the last one ended. The frontShows and backShows numbers decide
// whether the tens move.
const TQFile kDigitPictures[] = {
    {"game/P006/ui/000.png", TQAssetKind::Image}, {"game/P006/ui/001.png", TQAssetKind::Image},
    {"game/P006/ui/002.png", TQAssetKind::Image}, {"game/P006/ui/003.png", TQAssetKind::Image},
    {"game/P006/ui/004.png", TQAssetKind::Image}, {"game/P006/ui/005.png", TQAssetKind::Image},
    {"game/P006/ui/006.png", TQAssetKind::Image}, {"game/P006/ui/007.png", TQAssetKind::Image},
    {"game/P006/ui/008.png", TQAssetKind::Image}, {"game/P006/ui/009.png", TQAssetKind::Image}};

void setBulletNumSpriteImageByNum(int n, TQSprite* sprite) {
    // There is no bounds check: n must be 0 to 9, which prepare ensures with % 10.
    if (sprite) sprite->loadSpriteTexture(kDigitPictures[n].path(), false, false);
}

}  // namespace

P006Counter::Digit P006Counter::makeDigit(TQSprite* picture, eng::Node* layout) {
    Digit digit;
    if (!picture) {
        TQ_LOG("no counter digit picture; the counter goes without it");
        return digit;
    }
    eng::Size size = picture->getContentSize();
    digit.window = TQLayer::create();
    digit.window->setContentSize(size);
    digit.window->setIgnoreAnchorPointForPosition(false);
    digit.window->setAnchorPoint({0.5f, 0.5f});
    digit.window->setClipArea(eng::Rect(0, 0, size.width, size.height));
    digit.window->setPosition(picture->getPosition());
    layout->addChild(digit.window, picture->getLocalZOrder());
    digit.front = TQSprite::create(kDigitPictures[0].path());
    digit.back = TQSprite::create(kDigitPictures[0].path());
    for (TQSprite* sprite : {digit.front, digit.back}) {
        if (!sprite) continue;
        digit.window->addChild(sprite);
        sprite->setPosition(size.width / 2, size.height / 2);
    }
    // For a picture 100 high the front sits at y = 50 and the back at -130, so a roll of 180
    // brings the back to 50. The offset must come before save_all_status, since show returns the
    // picture to the saved place.
    if (digit.back) _DL::node_offset_y(digit.back, -kRollHeights * size.height);
    for (TQSprite* sprite : {digit.front, digit.back}) {
        if (sprite) _DL::save_all_status(sprite);
    }
    // The size, position and z order have been read by now; the caller should not use the picture
    // afterwards.
    picture->removeFromParentAndCleanup(true);
    return digit;
}

void P006Counter::setVisible(bool visible) {
    for (TQLayer* window : {m_units.window, m_tens.window}) {
        if (window) window->setVisible(visible);
    }
}

void P006Counter::show(Digit& digit, int front, int back) {
    digit.frontShows = front;
    digit.backShows = back;
    setBulletNumSpriteImageByNum(front, digit.front);
    setBulletNumSpriteImageByNum(back, digit.back);
    for (TQSprite* sprite : {digit.front, digit.back}) {
        if (!sprite) continue;
        // A roll still under way is stopped first; otherwise it would go on moving the picture
        // after the reset, and its callback could still run.
        sprite->stopAllActions();
        sprite->setPosition(sprite->getSavedPosition());
    }
}

void P006Counter::prepare(int shots) {
    int now = std::max(shots, 0);
    // From 10 to 9 the units go 0 to 9 and the tens 1 to 0, so both roll; from 12 to 11 the tens
    // stay. At 0 both counts are 0.
    int next = std::max(now - 1, 0);
    show(m_units, now % 10, next % 10);
    show(m_tens, now / 10 % 10, next / 10 % 10);
}

void P006Counter::roll(const Digit& digit, std::function<void()> arrived) {
    for (TQSprite* sprite : {digit.back, digit.front}) {
        if (!sprite) continue;
        auto* move = eng::MoveBy::create(kRoll, {0, kRollHeights * sprite->getContentSize().height});
        // The callback hangs on the front picture alone, so one roll reports its arrival once and
        // not twice.
        if (sprite == digit.front && arrived)
            sprite->runAction(eng::Sequence::create(move, eng::CallFunc::create(arrived)));
        else
            sprite->runAction(move);
    }
}

void P006Counter::rollDown(std::function<void()> arrived) {
    if (m_tens.backShows != m_tens.frontShows) roll(m_tens, {});
    roll(m_units, std::move(arrived));
}
