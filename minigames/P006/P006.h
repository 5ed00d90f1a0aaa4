// The pirate attack: the player's ship lies at the bottom of the beach, a pirate ship sails to and fro near
// the top and fires 21 to 30 fruit from three cannons, in arcs toward the ship or into the sea. A tapped
// fruit bursts; an aimed fruit that lands costs a heart (2 to 5 hearts, by the ship). The game is won when
// every shot is gone with a heart left: the pirates sail off and the heart is earned. When the last heart
// goes, the ship's goods (or, with none, a gold coin) fly to the pirates, the pet is sad, and play goes back
// to the ocean without a heart. A story dialog comes first, and on the first play of the run a tutorial with
// one slow fruit.
//
// The story dialog's close step runs once, whether the dialog times out, its button is pressed or the back
// key comes; the back key while it is open closes the dialog the way its button does. A flight level with its
// cannon falls straight on instead of dividing by zero. A pet tag outside the six pets names the first pet's
// pictures. The back key is refused once the game is won or lost, so only the game's own way out leads on.
#pragma once

#include <functional>
#include <vector>

#include "app/PBase.h"
#include "kit/TQHandles.h"
#include "minigames/P006/P006Counter.h"
#include "minigames/P006/P006Waves.h"
#include "minigames/common/MiniGameGuards.h"
#include "minigames/common/_dialog.h"
#include "platform/engine/base/Ref.h"

class ShipBase;
class TQSkeletonAnimation;
class TQSprite;
namespace eng {
class FiniteTimeAction;
class Touch;
}  // namespace eng

class P006 : public PBase {
public:
    static const TQLayoutFile kLayout;
    static const TQLayoutNode<TQSkeletonAnimation> kCorsair;
    static const TQLayoutNode<TQSprite> kBoom;
    static const TQLayoutNode<TQSprite> kUnits;
    static const TQLayoutNode<TQSprite> kTens;
    static const TQLayoutNode<TQSprite> kFrame;
    static const _dialog::Layout kStoryDialog;

    static constexpr int kHearts = 5;
    static constexpr float kFlight = 2.5f;
    static constexpr float kDrop = 0.4f;
    // A fruit can be tapped until this long before its flight of 2.9 s ends.
    static constexpr float kLastTapMargin = 0.05f;
    static constexpr float kStoryDelay = 0.5f;
    static constexpr float kStoryCloseTime = 7;
    static constexpr float kSailOff = 3.5f;
    static constexpr float kSadBubble = 5;
    static constexpr float kCompletionDelay = 3;

    // Whether the tutorial is still to come in this run.
    static bool s_firstPlayGame;

    struct Bullet {
        eng::RefPtr<TQSprite> node;
        float elapsed = 0;
        int kind = 0;
        bool aimed = false;
    };

    static eng::Scene* createScene(void* parameter);

    GameNumber getGameNumber() override { return GameNumber::P006; }
    bool init() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onKeyReleased(eng::KeyCode key, eng::Event* event) override;

    // ---- set-up ----
    void initGame();
    void initBulletNum();
    void initBlood();
    void initAnimalShip();
    void initWave();
    void initBackPet();
    void updatePetBackPosition(float dt);

    // ---- story and tutorial ----
    void showStoryDialog(float dt);
    void storyDialogCloseCallback(eng::Node* node, bool ok, void* data);
    void gameStart();
    void startTeach();
    void addTouchToTeachSprite(TQSprite* fruit);
    void handsChangeAction(TQSprite* hand);
    bool onTeachBulletTouchAble(TQSprite* fruit);

    // ---- battle ----
    void pirateMoveAction(float dt);
    void pirateOpenFire(float dt);
    // The pause before the next shot, with `shotsLeft` shots still to fire.
    static float getNextFireTime(int shotsLeft);
    const TQFile& getNewBulletFile(int& kind);
    void newBulletWithAction();
    eng::FiniteTimeAction* bulletJumpAndMoveBy(TQSprite* bullet, bool& aimed);
    void calBulletDirection(eng::Vec2 start, bool& hasLeft, eng::Vec2& leftTarget, bool& hasRight,
                            eng::Vec2& rightTarget, float& height, bool& aimed);
    eng::Vec2 getPirateShipWV2();
    void resortBulletsZoder();
    void bulletActionFinishCallBack(eng::Node* node);
    void removeBullet(eng::Node* node);
    Bullet* getBullet(eng::Node* node);
    int bulletLoadBrokenImageIndex(eng::Node* node);
    void destoryBulletAciton(eng::Node* node, bool tapped);
    void addWaterAction(eng::Node* node);
    void shakaAnimalShip();
    void lossBlood();
    void onLayerTouchAble(const std::vector<eng::Touch*>& touches);

    // ---- the end ----
    void gameWin();
    void winLove();
    void gameFaild();
    void loseCargo();
    void loseCargoAct(eng::Node* item, eng::FiniteTimeAction* then);
    void loseCargoCallback();
    void showLoseBubblie();

    // ---- state, for the tests ----
    int getHearts() const { return m_hearts; }
    int getShotsLeft() const { return m_shotsLeft; }
    bool isGameOver() const { return m_gameOver; }
    bool isLost() const { return m_lost; }
    const std::vector<Bullet>& getBullets() const { return m_bullets; }
    TQSkeletonAnimation* getPirate() const { return m_pirate; }
    TQSprite* getTeachFruit() const { return m_teachFruit; }
    _dialog* getStoryDialog() const { return m_storyDialog; }
    ShipBase* getShip() const { return m_ship; }
    TQSkeletonAnimation* getBackPet() const { return m_backPet; }
    const P006Counter& getCounter() const { return m_counter; }

private:
    // The keys of the per-frame steps of the battle.
    static constexpr const char* kMoveKey = "pirateMoveAction";
    static constexpr const char* kFireKey = "pirateOpenFire";

    void sailOff(std::function<void()> then);
    void playVoice(const TQSoundKey& boy, const TQSoundKey& girl);
    int petTag() const;

    bool m_gameOver = false;
    bool m_lost = false;
    int m_hearts = kHearts;
    int m_shotsLeft = 0;
    int64_t m_lastTapVoice = 0;
    eng::Node* m_touchLayer = nullptr;
    TQSprite* m_teachFruit = nullptr;
    TQSprite* m_hand = nullptr;
    _dialog* m_storyDialog = nullptr;
    bool m_storyClosed = false;
    TQSkeletonAnimation* m_pirate = nullptr;
    float m_speedFactor = 10;
    bool m_movingRight = false;
    float m_fireCountdown = 0;
    std::vector<Bullet> m_bullets;
    P006Counter m_counter;
    ShipBase* m_ship = nullptr;
    std::vector<TQSprite*> m_heartList;
    TQSprite* m_boom = nullptr;
    TQSprite* m_corners[4] = {};
    P006Waves m_waves;
    TQSkeletonAnimation* m_backPet = nullptr;
    TQSprite* m_cover = nullptr;
    MiniGame::SequenceGuard m_ending{"P006"};
};
