// The voyage state: what the current voyage has done, kept in memory, and thin wrappers over the saved keys.
//
// One process-wide instance, made on first use and never destroyed. Scenes read and write the fields
// directly.
#pragma once

#include <vector>

#include "platform/engine/base/Ref.h"

class GameManager : public eng::Ref {
public:
    static GameManager* getInstance();

    bool m_loadSavedOrnaments = true;
    bool m_heartPending = false;
    bool m_goodsAboard = false;
    bool m_friendAboard = false;
    int m_friendPetTag = 1;
    int m_goodsNumber = -1;
    int m_triggerIndex = 0;
    int m_nextSpecialAt = 3;
    bool m_specialPending = false;
    std::vector<int> m_specialGameOrder;
    float m_viewRotation1 = 0;
    float m_viewRotation2 = 0;

    // The start of a voyage: clears what belongs to one voyage only.
    void resetAllState();
    void initSceneRotate();
    void saveSceneRotate(float rotation1, float rotation2);
    // A new random order of 0 to 3, replacing the previous one.
    void initSpecialGameOrder();

    // Saved keys "ShipTag" (default 1) and "LovingHeart" (default 0). addLovingHeart stores the value given.
    static void setShipTag(int tag);
    static int getShipTag();
    void addLovingHeart(int value);
    int getLovingHeart() const;

    // Back to the state of a fresh launch; tests call it between cases.
    void resetForTests();

private:
    GameManager();
};
