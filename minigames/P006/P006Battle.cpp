// P006, the battle: the pirate's patrol, the shots and their arcs, taps on fruit, hits, splashes and hearts.
#include <algorithm>
#include <cmath>

#include "app/CommonSound.h"
#include "kit/TQLayerJson.h"
#include "kit/TQLog.h"
#include "kit/TQSkeletonAnimation.h"
#include "kit/TQSprite.h"
#include "kit/TQUtils.h"
#include "minigames/P006/P006.h"
#include "minigames/P006/P006Files.h"
#include "minigames/common/_DL.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/events/Touch.h"
#include "ship/ShipBase.h"

namespace {

using namespace P006Files;

const TQSoundKey kLaunch{"P006:sfx_01"};
const TQSoundKey kCannon{"P006:sfx_02"};
const TQSoundKey kBurst{"P006:sfx_03"};
const TQSoundKey kHit{"P006:sfx_04"};
const TQSoundKey kCheerBoy{"P006:voice02_boy"};
const TQSoundKey kCheerGirl{"P006:voice02_girl"};
const TQSoundKey kOuchBoy{"P006:voice04_boy"};
const TQSoundKey kOuchGirl{"P006:voice04_girl"};

constexpr const char* kCannonBones[] = {"bone7", "bone8", "bone9"};
// Degrees over the 2.5 s of kFlight, which makes three full turns; the sign chosen for each shot
// sets the direction.
constexpr float kSpin = 1080;
constexpr float kShake = 0.05f;
constexpr int kBulletZOrder = 15;
constexpr int64_t kTapVoiceGapMs = 5;

}  // namespace

// With m_speedFactor at 10 the ship covers 100 points a second, so a frame of 0.02 s moves it 2
// points.
void P006::pirateMoveAction(float dt) {
    if (!m_pirate) return;
    float step = dt * m_speedFactor * 10;
    eng::Rect r = m_pirate->getContentRectInWorld();
    // The direction is copied before the edge test, because a frame that reaches the edge still
    // moves the old way and only the next one turns back. With the right side at 995, the edge at
    // 1000 and a step of 10, the ship moves 5, ends flush and then goes left.
    bool right = m_movingRight;
    if (right && r.getMaxX() + step >= visibleRight()) {
        step = visibleRight() - r.getMaxX();
        m_movingRight = false;
    } else if (!right && r.getMinX() - step <= m_visibleOrigin.x) {
        step = r.getMinX() - m_visibleOrigin.x;
        m_movingRight = true;
    }
    m_pirate->setPositionX(m_pirate->getPositionX() + (right ? step : -step));
}

void P006::pirateOpenFire(float dt) {
    for (Bullet& bullet : m_bullets)
        bullet.elapsed += dt;
    if (m_gameOver || m_shotsLeft <= 0) {
        unschedule(kFireKey);
        return;
    }
    m_fireCountdown -= dt;
    if (m_fireCountdown > 0) return;
    // The pause is taken from the count before this shot is spent, since newBulletWithAction
    // lowers m_shotsLeft.
    m_fireCountdown = getNextFireTime(m_shotsLeft);
    newBulletWithAction();
    // The callback reads m_shotsLeft when it runs, not when it is handed over, so the counter
    // prepares the number valid at that time.
    m_counter.rollDown([this] { m_counter.prepare(m_shotsLeft); });
}

// The fire quickens as shots run out, in steps of ten: 30 left gives (3 - 5) / 10 + 1 = 0.8 s, 20
// to 29 gives 0.7 s, 10 to 19 gives 0.6 s, and below ten it is 0.5 s.
float P006::getNextFireTime(int shotsLeft) {
    int tens = shotsLeft / 10;
    return tens == 0 ? 0.5f : float(tens - 5) / 10 + 1.0f;
}

const TQFile& P006::getNewBulletFile(int& kind) {
    // Kinds count from 1 while kFruits counts from 0. The caller keeps the kind, as the burst must
    // later match the fruit.
    kind = _DL::random_range_0_to(0, kFruitKinds) + 1;
    return kFruits[kind - 1];
}

eng::Vec2 P006::getPirateShipWV2() {
    return m_pirate ? _DL::node_world_vec(m_pirate)
                    : eng::Vec2(m_visibleOrigin.x + m_visibleSize.width / 2, visibleTop());
}

void P006::newBulletWithAction() {
    int kind = 0;
    TQSprite* fruit = TQSprite::create(getNewBulletFile(kind).path());
    --m_shotsLeft;
    if (!fruit || !m_pirate) {
        TQ_LOG("no fruit of kind %d to fire", kind);
        return;
    }
    m_sceneJson->addChild(fruit);
    fruit->setScale(0);
    fruit->setPosition(_DL::world_to_node(fruit, getPirateShipWV2(), false));
    fruit->saveCurrentPosition();
    bool aimed = true;
    // Sets the fruit on a cannon and fills in aimed, so it must run before the record is stored:
    // aimed later decides between a lost heart and a splash.
    eng::FiniteTimeAction* flight = bulletJumpAndMoveBy(fruit, aimed);
    // The record holds a counted reference, so the node stays valid for the tap search as long as
    // it is in the list.
    m_bullets.push_back({eng::RefPtr<TQSprite>(fruit), 0, kind, aimed});
    resortBulletsZoder();
    fruit->runAction(eng::RotateTo::create(kFlight, _DL::random_probability(1, 2) ? kSpin : -kSpin));
    // Growth takes 2.5 s and the flight 2.9 s; a spawn lasts as long as its longest part, so the
    // landing callback comes after the final drop.
    fruit->runAction(
        eng::Sequence::create(eng::Spawn::create(eng::ScaleTo::create(kFlight, 1), flight),
                              eng::CallFunc::create([this, fruit] { bulletActionFinishCallBack(fruit); })));
    Common::sound.play(kLaunch);
    Common::sound.play(kCannon);
}

// calBulletDirection works in world space, so the cannon's point goes in as world and the chosen
// target is converted to the fruit's space afterwards. The result is an arc of 2.5 s followed by a
// drop of 0.4 s.
eng::FiniteTimeAction* P006::bulletJumpAndMoveBy(TQSprite* bullet, bool& aimed) {
    const char* cannon = kCannonBones[_DL::random_range_0_to(1, 4) - 1];
    eng::Vec2 startWorld = m_pirate->getBoneWorldPosition(cannon);
    eng::Vec2 start = _DL::world_to_node(bullet, startWorld, false);
    bullet->setPosition(start);
    bool hasLeft = false, hasRight = false;
    eng::Vec2 left, right;
    float height = 150;
    calBulletDirection(startWorld, hasLeft, left, hasRight, right, height, aimed);
    // With room on both sides the side is drawn by chance. With room on neither, the fruit goes to
    // the ship, or half a screen straight down if there is no ship.
    eng::Vec2 targetWorld = hasLeft && hasRight ? (_DL::random_probability(1, 2) ? left : right)
                            : hasLeft           ? left
                            : hasRight          ? right
                            : m_ship            ? _DL::node_world_vec(m_ship)
                                                : startWorld - eng::Vec2(0, m_visibleSize.height / 2);
    eng::Vec2 target = _DL::world_to_node(bullet, targetWorld, false);
    // A target level with the cannon would divide by zero: the fruit then drops straight on.
    float fall = start.y - target.y;
    // The drop keeps the slant of the line from cannon to target. From (500, 600) to (300, 400)
    // the fall is 200 and dx = 20 * -200 / 200 = -20, so the fruit moves on by (-20, -120).
    float dx = std::fabs(fall) < 1 ? 0 : 20 * (target.x - start.x) / fall;
    return eng::Sequence::create(eng::JumpTo::create(kFlight, target, height, 1),
                                 eng::MoveBy::create(kDrop, {dx, -120}));
}

// Offers a target on each side of the cannon that has room, and leaves the choice to the caller.
// Both targets share one height y, and the flags tell which of them are usable.
void P006::calBulletDirection(eng::Vec2 start, bool& hasLeft, eng::Vec2& leftTarget, bool& hasRight,
                              eng::Vec2& rightTarget, float& height, bool& aimed) {
    float w = m_visibleSize.width;
    float h = m_visibleSize.height;
    eng::Vec2 o = m_visibleOrigin;
    float shipWidth =
        m_ship && m_ship->m_mainSkeleton ? m_ship->m_mainSkeleton->getContentRectInWorld().size.width : 0;
    // a is the width left free by the ship. With a screen 1000 wide from 0 and a ship 200 wide, a
    // = 800 and the hit zone runs from 200 to 200 + 400 + 200 = 800. A ship as wide as the screen
    // makes the whole screen the zone.
    float a = w - shipWidth;
    bool wholeScreen = a <= 0;
    float zoneLeft = wholeScreen ? o.x : o.x + a / 4;
    float zoneRight = wholeScreen ? o.x + w : zoneLeft + a / 2 + shipWidth;
    hasLeft = hasRight = false;
    float lx = 0, rx = 0;
    // Repeats only when a miss is drawn but no sea is free; the loop then ends at the first aimed
    // draw.
    for (;;) {
        if (_DL::random_probability(9, 10)) {
            aimed = true;
            if (start.x >= zoneLeft + 20) {
                hasLeft = true;
                // Targets stay at least about 20 points to the side of the cannon. In the
                // 1000-wide example a cannon at 500 gets a left target from 200 to 479 and a right
                // one from 520 to 799.
                lx = float(_DL::random_range_0_to(int(zoneLeft), int(start.x - 20)));
            }
            if (start.x < zoneRight - 20) {
                hasRight = true;
                rx = float(_DL::random_range_0_to(int(start.x + 20), int(zoneRight)));
            }
            break;
        }
        // A miss needs sea beside the ship.
        if (wholeScreen) continue;
        aimed = false;
        // A miss goes to the outer strips: with q = 200 the left one spans 0 to 219 and the right
        // one 800 to 999. A cannon at 100 is too far left for the left strip, so only the right
        // one is offered.
        float q = a / 4;
        if (start.x >= o.x + q + 20) {
            hasLeft = true;
            lx = float(_DL::random_range_0_to(int(o.x), int(o.x + q + 20)));
        }
        if (start.x < o.x + w - 20 - q) {
            hasRight = true;
            rx = float(_DL::random_range_0_to(int(o.x + w - q), int(o.x + w)));
        }
        break;
    }
    float y;
    if (aimed) {
        float middle = o.y + h / 2;
        float shipY = m_ship ? _DL::node_world_vec(m_ship).y : o.y;
        float pirateY = getPirateShipWV2().y;
        // An aimed arc ends within 100 points of mid height, but not below the ship nor above the
        // pirate. On a screen 750 high from 0 that is 275 to 474 when neither limit cuts in.
        y = float(
            _DL::random_range_0_to(int(std::max(shipY, middle - 100)), int(std::min(pirateY, middle + 100))));
    } else {
        // A miss ends lower, between a fifth and two fifths of the height: 150 to 299 on a screen
        // 750 high.
        y = float(_DL::random_range_0_to(int(o.y + h / 5), int(o.y + 2 * h / 5)));
    }
    leftTarget = {lx, y};
    rightTarget = {rx, y};
    height = float(150 + _DL::random_range_0_to(0, 150));
}

// The newest fruit sorts first and so lies lowest: times of 0, 0.7 and 1.4 s get the orders 15, 16
// and 17. onLayerTouchAble uses the same order to choose among overlapping fruit.
void P006::resortBulletsZoder() {
    std::stable_sort(m_bullets.begin(), m_bullets.end(),
                     [](const Bullet& a, const Bullet& b) { return a.elapsed < b.elapsed; });
    for (size_t i = 0; i < m_bullets.size(); ++i)
        m_bullets[i].node->setLocalZOrder(kBulletZOrder + int(i));
}

// The pointer leads into the vector, so it is good only until a fruit is added, sorted or removed;
// read what is needed before calling removeBullet.
P006::Bullet* P006::getBullet(eng::Node* node) {
    auto at = std::find_if(m_bullets.begin(), m_bullets.end(),
                           [node](const Bullet& bullet) { return bullet.node.get() == node; });
    return at == m_bullets.end() ? nullptr : &*at;
}

void P006::removeBullet(eng::Node* node) {
    std::erase_if(m_bullets, [node](const Bullet& bullet) { return bullet.node.get() == node; });
}

int P006::bulletLoadBrokenImageIndex(eng::Node* node) {
    Bullet* bullet = getBullet(node);
    return bullet ? bullet->kind : -1;
}

// The ship shakes before destoryBulletAciton runs, because that call drops the record that says
// whether the fruit was aimed.
void P006::bulletActionFinishCallBack(eng::Node* node) {
    Bullet* bullet = getBullet(node);
    if (bullet && bullet->aimed) shakaAnimalShip();
    destoryBulletAciton(node, false);
}

// Ends a fruit in one of three ways: a tap bursts it, an aimed landing costs a heart, a miss
// splashes. It then checks whether the battle is won.
void P006::destoryBulletAciton(eng::Node* node, bool tapped) {
    // removeBullet lets go of the list's reference, while the node is still used below; this one
    // keeps it alive to the end of the call.
    eng::RefPtr<eng::Node> keep(node);
    node->stopAllActions();
    Bullet* bullet = getBullet(node);
    // A node without a record counts as aimed only to reach the kind test below, which returns -1
    // for it and stops, so a fruit already dealt with costs nothing.
    bool aimed = !bullet || bullet->aimed;
    if (tapped || aimed) {
        int kind = bulletLoadBrokenImageIndex(node);
        if (kind == -1) return;
        // Taken off the list before the burst plays, so a bursting fruit can neither be tapped
        // again nor hold up the win.
        removeBullet(node);
        if (tapped) {
            node->runAction(eng::Sequence::create(burstOf(kind), eng::RemoveSelf::create()));
            Common::sound.play(kBurst);
        } else {
            lossBlood();
            node->removeFromParentAndCleanup(true);
        }
    } else {
        removeBullet(node);
        // The splash takes its parent, position and order from the fruit, so it is added before
        // the fruit leaves the scene.
        addWaterAction(node);
        node->removeFromParentAndCleanup(true);
    }
    // The win needs the last shot fired, no fruit in the air and a heart left; a last fruit that
    // takes the last heart fails the third test. m_gameOver is set before gameWin so that this
    // branch is not entered again.
    if (m_bullets.empty() && m_shotsLeft <= 0 && m_hearts >= 1 && !m_gameOver) {
        m_gameOver = true;
        gameWin();
    }
}

void P006::addWaterAction(eng::Node* node) {
    TQSprite* splash = TQSprite::create(kSplashes[0].path());
    if (!splash || !node->getParent()) return;
    node->getParent()->addChild(splash, node->getLocalZOrder() + 1);
    splash->setPosition(node->getPosition());
    splash->runAction(eng::Sequence::create(eng::DelayTime::create(0.05f), eng::CallFunc::create([splash] {
                                                splash->loadSpriteTexture(kSplashes[1].path(), false, false);
                                            }),
                                            eng::DelayTime::create(0.1f), eng::RemoveSelf::create()));
}

void P006::shakaAnimalShip() {
    if (m_ship) {
        // A second hit can come in the middle of a shake. Going back to the saved pose first keeps
        // the ship from drifting away from its place.
        m_ship->stopAllActions();
        m_ship->setRotation(m_ship->getSavedRotation());
        eng::Vec2 p = m_ship->getSavedPosition();
        m_ship->setPosition(p);
        bool rising = _DL::random_range_0_to(0, 2) == 0;
        eng::Vec2 a = p + eng::Vec2(rising ? 10 : -10, 20);
        eng::Vec2 b = p + eng::Vec2(rising ? -10 : 10, -20);
        std::vector<eng::FiniteTimeAction*> moves;
        // Four rounds of four moves at 0.05 s take 0.8 s. Each round swings to one side, through
        // the rest point, to the opposite side and back, so the ship ends where it began.
        for (int i = 0; i < 4; ++i) {
            for (eng::Vec2 to : {a, p, b, p})
                moves.push_back(eng::MoveTo::create(kShake, to));
        }
        m_ship->runAction(eng::Sequence::create(moves));
    }
    Common::sound.play(kHit);
    // The cheer for an earlier tap is cut off so that it does not run into the cry of pain.
    Common::sound.stop(kCheerBoy);
    Common::sound.stop(kCheerGirl);
    playVoice(kOuchBoy, kOuchGirl);
    for (TQSprite* corner : m_corners) {
        if (!corner) continue;
        corner->stopAllActions();
        corner->runAction(eng::Sequence::create(eng::FadeIn::create(0.2f), eng::FadeOut::create(0.2f)));
    }
}

// The heart to go is the one tagged with the current count: at 3 hearts, tag 3 fades and 2 remain.
// At 0 the call does nothing, so gameFaild is not started again by later hits.
void P006::lossBlood() {
    if (m_hearts <= 0) return;
    auto at = std::find_if(m_heartList.begin(), m_heartList.end(),
                           [this](TQSprite* heart) { return int(heart->getUserTag()) == m_hearts; });
    if (at != m_heartList.end()) {
        (*at)->runAction(eng::Sequence::create(eng::FadeOut::create(0.5f), eng::RemoveSelf::create()));
        // Dropped from the list at once, since the sprite removes itself after the fade and the
        // list holds plain pointers.
        m_heartList.erase(at);
    }
    if (--m_hearts == 0) gameFaild();
}

// One batch of touches bursts at most one fruit, the topmost of all those hit by its fingers.
void P006::onLayerTouchAble(const std::vector<eng::Touch*>& touches) {
    if (m_gameOver) return;
    eng::Node* best = nullptr;
    for (eng::Touch* touch : touches) {
        for (const Bullet& bullet : m_bullets) {
            eng::Node* node = bullet.node.get();
            if (!node->getParent() || bullet.elapsed + kLastTapMargin >= kFlight + kDrop) continue;
            // The bounding box is in the parent's space, so the touch is converted there and not
            // into the fruit's own space, which spins and scales.
            eng::Vec2 p = node->getParent()->convertToNodeSpace(touch->getLocation());
            if (!node->getBoundingBox().containsPoint(p)) continue;
            if (!best || node->getLocalZOrder() > best->getLocalZOrder()) best = node;
        }
    }
    if (!best) return;
    const TQSoundKey& cheer = MiniGame::voiceOf(kCheerBoy, kCheerGirl, getPetTag());
    int64_t now = TQUtils::millisecond();
    // A cheer still playing is left to finish, so quick taps in a row do not restart it.
    if (now - m_lastTapVoice > kTapVoiceGapMs && !Common::sound.isPlaying(cheer)) {
        Common::sound.play(cheer);
        m_lastTapVoice = now;
    }
    // Called after the search because it erases from m_bullets, which would break the loop above.
    destoryBulletAciton(best, true);
}
