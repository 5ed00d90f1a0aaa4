// The ocean voyage, the hub of the game: the ship at the left on the top of a great turning sea, which turns
// while the child holds the ship; one encounter at a time travels along a great circle towards the ship and,
// reached or tapped, leads into a rescue game, a treasure map or a delivery of cargo to a house. Around it
// the sea stays alive (clouds, seagulls, a bobbing cloud, a drifting creature, waves), the heart counter
// grows with a flying heart after every won rescue and delivery, and a thought bubble over the ship shows who
// or what is aboard.
//
// The scene is built anew at every entry; the sea's rotations, the heart waiting to be awarded and the place
// in the cycle of encounters live in GameManager, the cargo in the ship. Leaving, the scene saves the sea's
// rotations and detaches the ship, so the ship keeps no pointer into it.
//
// Choices where the rules alone would misbehave: the bubble may not exist yet while the first encounter is
// made current, so every bubble step checks for it; a house raises the bubble and opens the cargo only
// between 80 and 100 degrees and lowers it once; every heart flight starts from the ship, visible; a flight
// that cannot reach a degenerate counter ends after 6 s; a house's count of deliveries starts again with
// every new encounter; a run of placeholders is given up after 40 draws.
#pragma once

#include <vector>

#include "app/PBase.h"
#include "kit/TQHandles.h"
#include "scenes/OceanCycle.h"

class ShipBase;
class TQSkeletonAnimation;
class TQSprite;
namespace eng {
class Label;
class Sprite;
}  // namespace eng

class OceanScene : public PBase {
public:
    static constexpr int kTriggerCount = 13;
    static constexpr int kHeartCounterTag = 15;
    static constexpr int kDeliveredTag = 10;
    static constexpr int kFriendFigureTag = 20;
    static constexpr float kStartAngle = 35;
    static constexpr float kStartRadius = 2252.8f;
    static constexpr float kTriggerStep = 0.125f;
    static constexpr float kNpcStep = 1.0f / 9.0f;
    static constexpr float kView1Speed = -6.5f;
    static constexpr float kView2Speed = -3.5f;
    static constexpr int kMaxHeartsShown = 65535;
    static constexpr int kPlaceholderTries = 40;

    static const TQLayoutFile kLayout;
    static const TQLayoutNode<TQSprite> kView1;
    static const TQLayoutNode<TQSprite> kView2;
    static const TQLayoutNode<eng::Node> kCloud;
    static const TQLayoutNode<TQSprite> kNpcs[4];
    static const TQLayoutNode<TQSprite> kBaiyun;
    static const TQLayoutNode<TQSprite> kHand;
    static const TQLayoutNode<TQSprite> kHeartNode;
    static const TQLayoutNode<eng::Label> kHeartNumber;
    static const TQLayoutNode<TQSprite> kDarkCloud;
    static const TQLayoutNode<TQSkeletonAnimation> kBoss;
    static const TQNodeAnimation kBossWave;
    static const TQLayoutNode<TQSprite> kTriggers[kTriggerCount];
    static const TQLayoutAnimation kSeagulls1;
    static const TQLayoutAnimation kSeagulls2;

    static eng::Scene* createScene(void* parameter);
    // The game number a tapped or self-starting trigger leads to; None for houses and the map.
    static GameNumber gameOfTrigger(int tag);

    OceanScene();
    GameNumber getGameNumber() override { return GameNumber::OceanScene; }
    bool init() override;
    void onExit() override;
    void onSnapshotBefore() override;
    void onSnapshotClosed() override;

    // ---- building ----
    void initSceneEvent();
    void initOceanView1();
    void initOceanView2();
    void initShip();
    void initHand();
    void initNPCAni();
    void initCloud();
    void initLovingHeart();
    void initqipao();
    void initbaiyun();
    void haiouAnimation(float dt);
    void haiouEffect(float dt);

    // ---- sailing ----
    bool sceneTouchAble(eng::Node* node, TQTouchEvent* event);
    bool sceneWillMoveTo(eng::Node*, TQTouchEvent*) { return true; }
    void sceneTouchEnd(eng::Node* node, TQTouchEvent* event);
    void resumeOceanAction();
    void pauseOceanAction();
    void enableScene(bool enabled);
    void saveSceneRotate();
    bool isSailing() const { return m_sailing; }

    // ---- ambient life ----
    void resetOceanNPC();
    void updateNPC(float dt);
    void NPCClick(eng::Node* npc, TQTouchEvent* event);
    void updateCloud(float dt);
    void normalWaveVoice(float dt);
    void shipWaveVoice(float dt);
    void nightcome();

    // ---- hearts ----
    void heartClick(eng::Node* node, TQTouchEvent* event);
    void p12addheart();
    void beginUpdate();
    void updateLoveing(float dt);
    void addLovingHeart();
    void changeHeart(int hearts);

    // ---- the bubble and the hand ----
    void qipaoHint();
    void shipFHint();
    void shipGHint();
    void showShipHint();
    void stopQipao();
    eng::Node* getHintObject();
    int getFhint();
    int getGhint();
    void hintHand(eng::Node* target);

    // ---- encounters ----
    void initallTrigger();
    void ininNoGame();
    int getminigameTrigger();
    void addFriendhouse(bool setWanted = true);
    void addGoodshouse(bool setWanted = true);
    eng::Node* addmap();
    eng::Node* addwreckage();
    void initTrigger();
    void resetCurrentTrigger();
    void resetallTriggerState();
    void specialTriggerPro();
    void triggerVoice(int tag);
    void updateTrigger(float dt);
    void aboutMusic();
    void outTrigger();
    void clearTriggerChild(eng::Node* trigger);
    void triggerOnclick(eng::Node* trigger, TQTouchEvent* event);
    void playTriggerAni(eng::Node* trigger);
    void treasureMapEffect(eng::Node* map);
    void inMiniGame(eng::Node* trigger);
    void initiativeInMiniGameLogic(eng::Node* trigger);
    void inRescue(eng::Node* trigger);
    void inCorsair(eng::Node* trigger);
    void indarkCloud(eng::Node* trigger);
    int getSurFriendTag();

    // ---- state tests read ----
    TQSprite* getView(int index) const { return m_views[index]; }
    TQSprite* getTrigger(int tag) const;
    TQSprite* getCurrentTrigger() const { return m_currentTrigger; }
    float getTriggerAngle() const { return m_triggerAngle; }
    void setTriggerAngle(float angle) { m_triggerAngle = angle; }
    const OceanCycle& getCycle() const { return m_cycle; }
    ShipBase* getShip() const { return m_ship; }
    TQSprite* getCurrentNpc() const { return m_currentNpc; }
    int getLastNpcIndex() const { return m_lastNpcIndex; }
    TQSprite* getHeartCounter() const { return m_heartNode; }
    eng::Label* getHeartNumber() const { return m_heartNumber; }
    TQSprite* getHeartSprite() const { return m_heartSprite; }
    TQSprite* getBubble() const { return m_shipBubble; }
    TQSprite* getHandSprite() const { return m_hand; }
    eng::Sprite* getNightFilter() const { return m_nightFilter; }
    // Makes `tag` the current encounter at once (tests and the headless player's scripts reach rare ones).
    void makeCurrent(int tag);

private:
    // What every figure of a creature or an encounter plays: idle, and once when tapped.
    static constexpr const char* kIdle = "aniIdle";
    static constexpr const char* kClick = "aniClick";
    static constexpr const char* kTriggerUpdateKey = "updateTrigger";

    // Plays an animation on the node's figure (its child 1), when it has one.
    static void playFigure(eng::Node* owner, const char* animation, bool loop);
    void placeOnCircle(eng::Node* node, float radius, float angle) const;
    eng::Vec2 circleCentre() const;
    eng::Vec2 worldOfLayoutPoint(eng::Vec2 point) const;
    void startHeartFlight();
    void raiseHouseBubble(bool goodsHouse);
    void lowerHouseBubble();
    void leaveFor(GameNumber number, float delay);
    void replaceFigure(eng::Node* trigger, eng::Node* figure, int tag, eng::Vec2 position, int z);
    OceanCycle::Aboard aboard() const;
    // Shows the drawn trigger on its circle with its figure, voice and click.
    void activateTrigger(TQSprite* trigger);
    void scheduleTriggerUpdate();

    OceanCycle m_cycle;
    TQSprite* m_views[2] = {nullptr, nullptr};
    ShipBase* m_ship = nullptr;
    eng::Node* m_cloud = nullptr;
    TQSprite* m_npc4 = nullptr;
    std::vector<TQSprite*> m_oceanNpcs;
    TQSprite* m_currentNpc = nullptr;
    int m_lastNpcIndex = 0;
    eng::Vec2 m_npcCentre;
    float m_npcRadius = 2111.84f;
    float m_npcAngle = 20;
    float m_npcSpin = 0;
    TQSprite* m_heartNode = nullptr;
    eng::Label* m_heartNumber = nullptr;
    TQSprite* m_heartSprite = nullptr;
    eng::Vec2 m_heartDelta;
    float m_heartFlightSeconds = 0;
    TQSprite* m_shipBubble = nullptr;
    TQSprite* m_hand = nullptr;
    eng::Sprite* m_nightFilter = nullptr;
    int m_hintIndex = 0;
    int m_hintValue = -1;
    TQSprite* m_voiceNode = nullptr;
    float m_waveCountdown = 0;
    float m_shipWaveCountdown = 0;
    int m_seagullToggle = 0;
    bool m_sailing = false;

    TQSprite* m_triggers[kTriggerCount] = {};
    TQSprite* m_currentTrigger = nullptr;
    eng::Vec2 m_triggerCentre;
    float m_triggerRadius = kStartRadius;
    float m_triggerAngle = kStartAngle;
    float m_triggerSpin = 0;
    bool m_voicePlayed = false;
    bool m_triggerClicked = false;
    bool m_bubbleShown = false;
    bool m_rescueVoicePlayed = false;
    bool m_eventStarted = false;
    bool m_leaving = false;
};
