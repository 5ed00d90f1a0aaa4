// P002: choosing the goods, the goods and their voice, the shopkeeper's turns, and what boarding records.
#include "minigames/P002/P002.h"

#include "app/CommonSound.h"
#include "app/GameManager.h"
#include "app/PLoader.h"
#include "kit/TQLayerJson.h"
#include "kit/TQLog.h"
#include "kit/TQSkeletonAnimation.h"
#include "kit/TQSprite.h"
#include "kit/TQUtils.h"
#include "minigames/common/GXUtil.h"
#include "platform/engine/actions/Actions.h"
#include "ship/ShipBase.h"
#include "ship/ShipMarks.h"

// Chooses a goods number from 1 to 6, shows its picture and bubble, and records the number once
// the goods are aboard. init fixes the order: surGoods needs the ship to see what it carries, and
// the bubble, the picture and the voice need the number surGoods draws. takeAboard later hands
// that same number to the ship and to GameManager. The shopkeeper runs a loop of its own and
// shares no state with the goods.
const TQLayoutFile P002::kLayout{"game/json/P002.json", "P002"};
const TQLayoutNode<TQSprite> P002::kGoods{kLayout, "goods"};
const TQLayoutNode<TQSprite> P002::kHand{kLayout, "hand"};
const TQLayoutNode<TQSprite> P002::kHouse{kLayout, "house"};
const TQLayoutNode<TQSkeletonAnimation> P002::kBoss{kLayout, "boss"};

namespace {

const TQFile kGoodsPictures[] = {{"game/OceanScene/goods/goods_1.png", TQAssetKind::Image},
                                 {"game/OceanScene/goods/goods_2.png", TQAssetKind::Image},
                                 {"game/OceanScene/goods/goods_3.png", TQAssetKind::Image},
                                 {"game/OceanScene/goods/goods_4.png", TQAssetKind::Image},
                                 {"game/OceanScene/goods/goods_5.png", TQAssetKind::Image},
                                 {"game/OceanScene/goods/goods_6.png", TQAssetKind::Image}};
const TQFile kBubbles[] = {{"game/OceanScene/qipao_g_001.png", TQAssetKind::Image},
                           {"game/OceanScene/qipao_g_002.png", TQAssetKind::Image},
                           {"game/OceanScene/qipao_g_003.png", TQAssetKind::Image},
                           {"game/OceanScene/qipao_g_004.png", TQAssetKind::Image},
                           {"game/OceanScene/qipao_g_005.png", TQAssetKind::Image},
                           {"game/OceanScene/qipao_g_006.png", TQAssetKind::Image}};
const TQNodeAnimation kBossTurns[] = {
    {P002::kBoss, "aniIdle"}, {P002::kBoss, "aniIdle2"}, {P002::kBoss, "aniSmile"}};

const TQSoundKey kHelloBoy{"P002:voice01_boy"};
const TQSoundKey kHelloGirl{"P002:voice01_girl"};
const TQSoundKey kTouched{"P002:sfx_01"};
const TQSoundKey kBoarded{"P002:sfx_02"};

// Goods keep their anchor on an overloaded ship and hang a little off its bone.
const BoardingGame::Item kGoodsItem{"P002", 0, kTouched, kBoarded, 1 / 3.f, {false, {10, 10}}};

PLoader gLoader(GameNumber::P002, P002::createScene, nullptr);

}  // namespace

P002::P002() : BoardingGame(kGoodsItem) {
    TQUtils::randomize();
}

eng::Scene* P002::createScene(void* parameter) {
    return createSceneOf<P002>(parameter);
}

bool P002::init() {
    if (!PBase::init()) return false;
    moveOutPopupMenu();
    initSceneJson(kLayout.path());
    if (!m_sceneJson) return false;
    initShip();
    // Must follow initShip, whose cargo it reads, and precede the hint and initGoods, which turn
    // m_goodsNumber into a table index.
    surGoods();
    m_item = kGoods.in(m_sceneJson);
    if (m_goodsNumber != -1) initHint(kHouse.in(m_sceneJson), kBubbles[m_goodsNumber - 1]);
    initGoods();
    initWhistle();
    initBoss();
    initHand(kHand.in(m_sceneJson));
    return true;
}

// Works by elimination: start with 1 to 6, leave out the player's own kind, then strike what the
// ship carries. With player kind 2, goods 4 and friend 5 aboard, the candidates are 1, 3 and 6.
void P002::surGoods() {
    m_candidates.clear();
    for (int n = 1; n <= kGoodsKinds; ++n) {
        if (n != getPetTag()) m_candidates.push_back(n);
    }
    if (m_ship) {
        // Goods first, then friends: whatever is aboard is not offered again.
        for (int userTag : {ShipMarks::kGoods, ShipMarks::kFriend}) {
            // The user tag tells goods from friends, and the user data holds the number itself in
            // the pointer's value; it is cast back and never dereferenced.
            for (const auto& aboard : m_ship->m_boneSprites) {
                TQBase* kit = TQBase::convertToTQBase(aboard.get());
                if (kit && int(kit->getUserTag()) == userTag)
                    GXUtil::removeChiledOfVector(m_candidates, int(intptr_t(aboard->getUserData())));
            }
        }
    }
    for (int n : m_candidates)
        TQ_LOG("goods ---- num   %d  ", n);
    // An empty list would make the modulus below a division by zero. The draw here is 0 to 5 plus
    // 1, so the number still fits the picture tables.
    if (m_candidates.empty()) {
        m_goodsNumber = int(lrand48() % kGoodsKinds) + 1;
        return;
    }
    // The draw picks a position, not a number: with candidates 1, 3, 6 a draw of 10 gives 10 % 3 =
    // 1, which is goods 3.
    m_goodsNumber = m_candidates[size_t(lrand48()) % m_candidates.size()];
    TQ_LOG("m_tmp   ---- num   %d  ", m_goodsNumber);
}

void P002::initGoods() {
    if (!m_item || m_goodsNumber == -1) return;
    m_item->loadSpriteTexture(kGoodsPictures[m_goodsNumber - 1].path(), false, false);
    makeDraggable();
    Common::sound.play(MiniGame::voiceOf(kHelloBoy, kHelloGirl, m_goodsNumber));
}

void P002::initBoss() {
    TQSkeletonAnimation* boss = kBoss.in(m_sceneJson);
    if (!boss) return;
    TQUtils::randomize();
    // The loop runs on the boss itself, the node its lambda captures. Each round waits kBossTurn
    // seconds first, then plays one of the three entries of kBossTurns once.
    boss->runAction(eng::RepeatForever::create(eng::Sequence::create(
        eng::DelayTime::create(kBossTurn),
        eng::CallFunc::create([boss] { boss->playAnimation(kBossTurns[lrand48() % 3].name(), false, 0); }))));
}

// GameManager learns the number only after the ship has accepted the goods; a refused boarding
// leaves its old value in place.
bool P002::takeAboard(TQSprite* item, FreeBoneInfo* place) {
    if (!m_ship->boardItem(item, false, m_goodsNumber, place)) return false;
    GameManager::getInstance()->m_goodsNumber = m_goodsNumber;
    return true;
}
