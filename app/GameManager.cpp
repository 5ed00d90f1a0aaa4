// GameManager: the instance, resetting a voyage, and the saved-key wrappers.
#include "app/GameManager.h"

#include <cstdlib>

#include "kit/TQLog.h"
#include "platform/engine/base/Clock.h"
#include "platform/engine/base/ResetRegistry.h"
#include "platform/engine/data/UserDefaults.h"

namespace {
// Keeps the voyage's state in memory on one instance made on first use, and passes two values
// straight through to the saved defaults, which the fields never mirror. A launch draws the
// special game order, and resetAllState() clears only the fields of a single voyage.
constexpr const char* kShipTagKey = "ShipTag";
constexpr const char* kLovingHeartKey = "LovingHeart";
}  // namespace

GameManager* GameManager::getInstance() {
    static GameManager* instance = new GameManager();
    return instance;
}

GameManager::GameManager() {
    initSceneRotate();
}

void GameManager::resetAllState() {
    // The goods number, the pet tag, the view rotation, the special game fields and the saved keys
    // keep their values here.
    m_heartPending = false;
    m_goodsAboard = false;
    m_friendAboard = false;
    m_triggerIndex = 0;
}

void GameManager::initSceneRotate() {
    m_viewRotation1 = m_viewRotation2 = 0;
}

void GameManager::saveSceneRotate(float rotation1, float rotation2) {
    m_viewRotation1 = rotation1;
    m_viewRotation2 = rotation2;
}

void GameManager::initSpecialGameOrder() {
    srand48(long(eng::Clock::seconds()));
    std::vector<int> pool{0, 1, 2, 3};
    // Drawn afresh each time: appending would leave the first order in front for ever.
    m_specialGameOrder.clear();
    // Draws without putting back, so each of 0 to 3 comes exactly once. From {0, 1, 2, 3} a random
    // 6 gives index 6 % 4 = 2, which takes 2 and leaves {0, 1, 3}; the next index is taken modulo
    // 3.
    while (!pool.empty()) {
        size_t at = size_t(lrand48()) % pool.size();
        m_specialGameOrder.push_back(pool[at]);
        pool.erase(pool.begin() + long(at));
    }
}

void GameManager::setShipTag(int tag) {
    if (!eng::UserDefaults::getInstance().setIntegerForKey(kShipTagKey, tag))
        TQ_LOG("could not save %s", kShipTagKey);
}

int GameManager::getShipTag() {
    return eng::UserDefaults::getInstance().getIntegerForKey(kShipTagKey, 1);
}

void GameManager::addLovingHeart(int value) {
    if (!eng::UserDefaults::getInstance().setIntegerForKey(kLovingHeartKey, value)) {
        TQ_LOG("could not save %s", kLovingHeartKey);
    }
}

int GameManager::getLovingHeart() const {
    return eng::UserDefaults::getInstance().getIntegerForKey(kLovingHeartKey, 0);
}

namespace {
const eng::ResetHook kResetGame("game manager", eng::ResetStage::Game,
                                [] { GameManager::getInstance()->resetForTests(); });
}  // namespace

void GameManager::resetForTests() {
    // These values repeat the member initialisers in the header, so a default changed there must
    // be changed here too.
    m_loadSavedOrnaments = true;
    m_heartPending = m_goodsAboard = m_friendAboard = false;
    m_friendPetTag = 1;
    m_goodsNumber = -1;
    m_triggerIndex = 0;
    m_nextSpecialAt = 3;
    m_specialPending = false;
    m_specialGameOrder.clear();
    initSceneRotate();
}
