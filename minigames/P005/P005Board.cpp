// P005: an animal aboard, its place in the row on the boat, and the end of the game.
#include "app/CommonSound.h"
#include "kit/TQButton.h"
#include "kit/TQLayer.h"
#include "kit/TQLayerJson.h"
#include "kit/TQLog.h"
#include "kit/TQSkeletonAnimation.h"
#include "kit/TQSprite.h"
#include "minigames/P005/P005.h"
#include "minigames/P005/P005Sounds.h"
#include "minigames/P005/_pet005.h"
#include "minigames/common/_DL.h"
#include "ship/ShipMarks.h"

using namespace P005Sounds;

namespace {

const TQFile kShadow{"game/common/yingzi.png", TQAssetKind::Image};
constexpr const char* kWave = "aniWave";
constexpr const char* kClothes = "yifu";
constexpr const char* kFinishKey = "P005.gameFinish";
constexpr int kShadowZOrder = 20;
constexpr int kTortoise = 4;
constexpr int kRowFirstRise = 50;
constexpr int kShadowRise = 10;
constexpr int kWinParticleZOrder = 100;

}  // namespace

// Ends a pull that brought an animal in. bringAboard has already switched the animal to its aboard
// pose, so what remains is to reset the rope, move the animal from the swimmers to the row and
// start the ending once no swimmer is left.
void P005::lineBackEndCallBack() {
    Common::sound.stop(kEmptyReel);
    unschedule(kFollowKey);
    // A landing can come while the rope is still shrinking, so the scale action and its pending
    // lineBackDone call must go before the length is forced to 0.
    m_line->stopAllActions();
    m_line->setScaleY(0);
    m_line->setLocalZOrder(kRopeZOrder);
    if (_pet005* pet = getPetOnLine()) {
        // The extra reference keeps the animal valid while the rope and the swimmer list let go of
        // it; the release below balances it.
        pet->retain();
        pet->setVisible(false);
        m_line->setUserRef(nullptr);
        std::erase(m_swimPets, pet);
        petBoard(pet);
        forgetHelpCall(pet->getPetTag());
        pet->release();
    }
    if (m_mainPet) m_mainPet->playAnimation(kBackIdle.name(), true, 0);
    if (m_swimPets.empty()) {
        // Held until gameFinish has called completGame. The throw state still returns to idle
        // below, so it is the disabled swim layer that keeps taps from starting another throw
        // during the wait.
        m_finishing.hold();
        if (m_backButton) m_backButton->setEnabled(false, true);
        scheduleOnce([this](float dt) { gameFinish(dt); }, kFinishDelay, kFinishKey);
        turnToPlayer();
        if (m_swimLayer) m_swimLayer->setEnabled(false);
    }
    m_state = kIdle;
}

void P005::turnToPlayer() {
    if (!m_mainPet) return;
    // Tags count from 1 and the figure table from 0, so tag 3 loads entry 2; kNoPet must not reach
    // the lookup.
    int tag = MiniGame::validPetTag(getPetTag(), "P005");
    if (tag != MiniGame::kNoPet) {
        m_frontPet = TQSkeletonAnimation::createWithFile(ShipMarks::kPetFigures[tag - 1].path());
        if (m_frontPet) {
            m_frontPet->setPosition(m_mainPet->getPosition());
            m_sceneJson->addChild(m_frontPet, m_mainPet->getLocalZOrder());
            m_frontPet->setSkin(kClothes);
            m_frontPet->playAnimation(kWave, true, 0);
        }
    }
    m_mainPet->setVisible(false);
}

// Each animal starts where the one before it ends: with a left edge of 40 and widths of 80 and
// 100, the first three stand at x 40, 120 and 220. The widths are those measured by setInBoard,
// which therefore has to run first.
void P005::petBoard(_pet005* pet) {
    m_boardPets.push_back(pet);
    TQLayer* board = kBoard.in(m_sceneJson);
    eng::Rect seats = board ? board->getContentRectInWorld() : m_visibleRect;
    seats.origin = m_sceneJson->convertToNodeSpace(seats.origin);
    // The height drawn here lasts only from the second animal on, because the loop below gives the
    // first a fixed rise.
    int y = m_boardPets.size() == 3 && pet->getPetTag() == kTortoise
                ? int(seats.origin.y)
                : _DL::random_range_0_to(int(seats.origin.y), int(seats.origin.y + seats.size.height));
    pet->setPositionY(float(y));
    pet->setLocalZOrder(kAboardZOrder);
    _pet005* previous = nullptr;
    // The whole row is laid again for each arrival, but order and widths stay the same, so seated
    // animals keep their places above their shadows.
    for (_pet005* seated : m_boardPets) {
        if (!previous)
            seated->setPosition(seats.origin.x, seats.origin.y + kRowFirstRise);
        else
            seated->setPositionX(previous->getPositionX() + previous->getContentSize().width);
        seated->setVisible(true);
        previous = seated;
    }
    if (TQSprite* shadow = TQSprite::create(kShadow.path())) {
        eng::Vec2 feet = pet->getSKWorldPositon() + eng::Vec2(0, kShadowRise);
        shadow->setPosition(m_sceneJson->convertToNodeSpace(feet));
        m_sceneJson->addChild(shadow, kShadowZOrder);
    }
    Common::sound.play(kBoarded);
    Common::sound.play(MiniGame::voiceOf(kThanksBoy, kThanksGirl, pet->getPetTag()));
}

void P005::gameFinish(float) {
    Common::sound.play(MiniGame::voiceOf(kWinBoy, kWinGirl, getPetTag()));
    Common::sound.play(kWin);
    eng::Vec2 centre = m_visibleOrigin + eng::Vec2(m_visibleSize.width / 2, m_visibleSize.height / 2);
    _DL::create_emmiter_at_world_vec(centre, m_sceneJson, kWinParticleZOrder,
                                     MiniGameFiles::kDivergencyParticle.path());
    completGame(kCompletionDelay);
    m_finishing.release();
}
