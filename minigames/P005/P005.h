// The life-ring rescue: the player's pet, seen from behind on a boat at the shore, holds a rope with a life
// ring; three to five other animals swim in the water calling for help. A tap on an animal throws the ring to
// it; a tap on open water throws it there, and the lowest animal whose catch square holds the rope's tip
// grabs it, otherwise the rope is reeled in empty. A caught animal is pulled in until it meets a landing zone
// and sits down in a row on the boat. With every animal aboard the pet turns round and waves, and the game
// completes. There is no way to lose and no clock.
//
// Throw states: idle, throwing (the rope flies out), pulling in (the rope comes back); taps count only when
// idle. A pull also ends when the rope is fully in without having met a landing zone, so a layout with a gap
// cannot leave the game stuck. The back key is held off from the last boarding until the completion dialog.
#pragma once

#include <vector>

#include "app/PBase.h"
#include "kit/TQHandles.h"
#include "minigames/common/MiniGameFiles.h"
#include "minigames/common/MiniGameGuards.h"

class TQSkeletonAnimation;
class TQSprite;
class _pet005;

class P005 : public PBase {
public:
    static const TQLayoutFile kLayout;
    static const TQLayoutNode<TQSprite> kLine;
    static const TQLayoutNode<eng::Node> kJoint;
    static const TQLayoutNode<eng::Node> kMainPetGround;
    static const TQLayoutNode<TQLayer> kSwimLayer;
    static const TQLayoutNode<TQLayer> kBoard;
    static constexpr const TQSkeletonFile& kBackView = MiniGameFiles::kPetBackView;
    static constexpr const TQSkeletonAnimationName& kBackIdle = MiniGameFiles::kPetBackIdle;
    static const TQFile kRingSheet;
    static constexpr const char* kCrashPrefix = "crash";

    static constexpr int kIdle = 0;
    static constexpr int kThrowing = 1;
    static constexpr int kPulling = 2;
    static constexpr float kThrowDelay = 7.0f / 30;
    static constexpr float kRopeOutSpeed = 512;
    static constexpr float kRopeInSpeed = 64;
    static constexpr float kRingBeyondTip = 45;
    static constexpr float kWaveSoundInterval = 10;
    static constexpr float kFinishDelay = 2;
    static constexpr float kCompletionDelay = 3;
    static constexpr int kRingZOrder = 36;
    static constexpr int kRopeZOrder = 35;
    static constexpr int kRopePullingZOrder = 19;
    static constexpr int kBackViewZOrder = 50;
    static constexpr int kAboardZOrder = 60;
    static constexpr int kSwimmerZOrder = 20;

    static eng::Scene* createScene(void* parameter);

    // The rope's rotation that points it from its base at `target` (0 is straight up, clockwise positive).
    static float ropeRotation(const eng::Vec2& target, const eng::Vec2& base);
    // The ring's place: 45 points beyond the rope's tip on the line from its base through the tip; above the
    // tip while the rope has no length.
    static eng::Vec2 ringPosition(const eng::Vec2& base, const eng::Vec2& tip);

    GameNumber getGameNumber() override { return GameNumber::P005; }
    bool init() override;
    void onEnterTransitionDidFinish() override;
    void onKeyReleased(eng::KeyCode key, eng::Event* event) override;

    // ---- state, for the tests ----
    int getThrowState() const { return m_state; }
    const std::vector<_pet005*>& getSwimmers() const { return m_swimPets; }
    const std::vector<_pet005*>& getAboard() const { return m_boardPets; }
    const std::vector<TQLayer*>& getLandingZones() const { return m_crashLayers; }
    TQSprite* getLine() const { return m_line; }
    eng::Node* getJoint() const { return m_joint; }
    TQSprite* getRing() const { return m_ring; }
    TQSprite* getCover() const { return m_cover; }
    TQSkeletonAnimation* getBackView() const { return m_mainPet; }
    TQSkeletonAnimation* getFrontView() const { return m_frontPet; }
    _pet005* getPetOnLine() const;
    float getNaturalHeight() const { return m_lineHeight; }
    eng::Vec2 getLineWorld() const;
    eng::Vec2 getJointWorld() const;

    void petBoard(_pet005* pet);

private:
    static constexpr const char* kFollowKey = "P005.updateSavePetPosition";

    void initMainPet();
    void initSwimPet();
    void updateSwimPetZoder(float dt);
    bool onSwimLayerTouchAble(TQTouchEvent* event);
    void aimLine(const eng::Vec2& target);
    void lineOut(const eng::Vec2& target);
    void l_Out(const eng::Vec2& target);
    void throwLine(const eng::Vec2& target, bool atPet);
    void updateCorkHoop(float dt);
    void stowRing();
    void lineOutEndCallBack();
    void l_OutEndCallBack();
    void lineBack();
    void l_backWithOutPetCallBack();
    void lineBackDone();
    void updateSavePetPosition(float dt);
    void updateSavePetPositionWithOffset(float dt);
    bool landed(_pet005* pet);
    void bringAboard();
    void lineBackEndCallBack();
    void gameFinish(float dt);
    void dialogClose();
    void showStoryDialogButNodeShow(float dt);
    void helpVoice(bool boys);
    void forgetHelpCall(int petTag);
    bool anySwimming(bool boys) const;
    void playPull(const eng::Vec2& tip);
    void turnToPlayer();

    TQSprite* m_line = nullptr;  // layout nodes
    eng::Node* m_joint = nullptr;
    TQLayer* m_swimLayer = nullptr;
    float m_lineHeight = 0;
    int m_state = kIdle;
    TQSprite* m_ring = nullptr;  // in the layout
    TQSprite* m_cover = nullptr;
    TQSkeletonAnimation* m_mainPet = nullptr;   // the back view, in the layout
    TQSkeletonAnimation* m_frontPet = nullptr;  // the front view at the end
    std::vector<_pet005*> m_swimPets;
    std::vector<TQLayer*> m_crashLayers;
    std::vector<_pet005*> m_boardPets;
    eng::Vec2 m_catchOffset;
    int m_boyCallTag = MiniGame::kNoPet;
    int m_girlCallTag = MiniGame::kNoPet;
    bool m_started = false;
    MiniGame::RepeatedLoop m_waves{MiniGameFiles::kOceanWaves, kWaveSoundInterval};
    MiniGame::SequenceGuard m_finishing{"P005"};
};
