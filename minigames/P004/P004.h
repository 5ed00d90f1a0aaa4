// The fishing-net game: the player's ship floats above a beach and its fisherman holds a line over a band of
// water where fish of eight kinds swim across. A dialog first shows four target kinds with the number needed
// of each (5 to 10). A tap into the water swings the line to the tapped point and stretches it there; a net
// opens at its tip and catches every fish under it, and the line pulls it back. Caught fish of a kind still
// needed fly into that kind's counter at the top right, the two special kinds go back into the sea, and every
// other catch is taken away. When every counter is full the game is won.
//
// One throw at a time: a tap while the line is out, coming back, or after the win does nothing. The info
// button shows the targets again (without closing by itself and without the voice). The back key during the
// target dialog closes it and lets play begin; otherwise it leaves as in every mini-game. The beach's sound,
// a looping one, is replayed every 3 to 7 s without stacking up.
#pragma once

#include <list>
#include <vector>

#include "app/PBase.h"
#include "kit/TQHandles.h"
#include "minigames/common/MiniGameGuards.h"
#include "minigames/common/RisingBubbles.h"

class HXModalDialog;
class ShipBase;
class TQButton;
class TQLayer;
class TQSkeletonAnimation;
class TQSprite;
class _bloodInfo;
class _dialog004;
class _fish;

class P004 : public PBase {
public:
    static const TQLayoutFile kLayout;
    static const TQLayoutNode<TQSprite> kLine;
    static const TQLayoutNode<TQSprite> kJoint;
    static const TQLayoutNode<TQLayer> kFishRange;
    static const TQLayoutNode<TQButton> kInfoButton;
    static const TQSkeletonFile kNet;
    static const TQSkeletonAnimationName kNetOpen;  // "aniwang"
    static constexpr const char* kNetFishBone = "fish";
    static const TQFile kFishSheet;

    static constexpr int kTargetCount = 4;
    static constexpr int kSpawnTimerCount = 10;
    static constexpr float kLineSpeed = 2048;  // points a second, out, and back with an empty net
    static constexpr float kCatchReach = 140;  // from the joint to a caught fish's position
    static constexpr float kStoryDelay = 0.5f;
    static constexpr float kStoryCloseTime = 5;
    static constexpr float kFinishDelay = 1.5f;
    // Frames of fish kinds 1 to 8.
    static constexpr int m_fishFrame[8] = {3, 2, 2, 2, 2, 2, 3, 3};

    enum LineState { LineIdle = 0, LineOut = 1, LineBack = 2 };

    struct _targetNumber {
        int caught = 0;
        int needed = 0;
        int kind = 0;
        int pending = 0;
        _bloodInfo* display = nullptr;  // in the layout
    };

    struct _netFish {
        eng::Node* holder;  // in the layout, holding the fish
        _fish* fish;
    };

    static eng::Scene* createScene(void* parameter);
    P004();

    GameNumber getGameNumber() override { return GameNumber::P004; }
    bool init() override;
    void onEnterTransitionDidFinish() override;
    void onKeyReleased(eng::KeyCode key, eng::Event* event) override;

    virtual void initContorl();
    virtual void initGame();
    virtual void initFish();
    virtual void initShip();
    virtual void initBubbleAndGrass();
    virtual void showStoryDialog(float dt);
    virtual void storyDialogCloseCallback(eng::Node* node, bool ok, void* data);
    virtual bool onFishRangeLayerTouchAble(eng::Node* node, TQTouchEvent* event);
    virtual void calBoolWidth();
    virtual void gameFinish(float dt);
    // A fish of the kind starts its crossing; null (logged) when its frames are missing.
    _fish* spawnFish(int kind, bool toRight);

    // ---- state, for the tests ----
    const std::vector<_targetNumber>& getTargets() const { return m_targets; }
    const std::list<_fish*>& getSwimmingFish() const { return m_swimming; }
    const std::vector<_netFish>& getNetFish() const { return m_netFish; }
    int getLineState() const { return m_lineState; }
    TQSprite* getLine() const { return m_line; }
    TQSprite* getJoint() const { return m_joint; }
    TQSkeletonAnimation* getNet() const { return m_net; }
    TQLayer* getFishRangeLayer() const { return m_fishRange; }
    TQButton* getInfoButton() const { return m_infoButton; }
    TQSprite* getCover() const { return m_cover; }
    HXModalDialog* getOpenDialog() const { return m_openDialog; }
    bool isFinished() const { return m_finished; }
    float getLineLength() const { return m_lineLength; }
    const std::vector<TQSkeletonAnimation*>& getBubbles() const { return m_bubbles.getBubbles(); }
    // The retraction's length for the catch now in the net.
    float retractSeconds() const;

private:
    _targetNumber* targetOf(int kind);
    bool allTargetsCaught() const;
    HXModalDialog* openTargetDialog();
    void updateFish(float dt);
    void spawnRandomFish();
    void netAniComplete(int track, int loopCount);
    void catchFish();
    void followNet(float dt);
    void followBone(float dt);
    void retract();
    void sortCatch();
    void win();

    std::vector<_targetNumber> m_targets;
    std::list<_fish*> m_swimming;  // children of the layout
    std::vector<_netFish> m_netFish;
    float m_spawnTimers[kSpawnTimerCount] = {};
    std::vector<int> m_kindBag;
    TQSprite* m_line = nullptr;  // layout nodes
    TQSprite* m_joint = nullptr;
    float m_lineLength = 0;
    TQSkeletonAnimation* m_net = nullptr;  // in the layout
    int m_lineState = LineIdle;
    TQLayer* m_fishRange = nullptr;
    TQButton* m_infoButton = nullptr;
    TQSprite* m_cover = nullptr;            // in the layout's parent, this layer
    HXModalDialog* m_openDialog = nullptr;  // a child while it shows
    _dialog004* m_openContent = nullptr;    // its content
    ShipBase* m_ship = nullptr;             // the shared ship, in the layout while the scene runs
    MiniGame::RisingBubbles m_bubbles;
    bool m_finished = false;
    bool m_firstClose = true;
    MiniGame::RepeatedLoop m_beach;  // 1.5 s after the first start, then every 3 to 7 s
    bool m_beachStarted = false;
};
