// The wreck search: six objects hidden on the sea floor, their grey silhouettes in a row of frames, sixty
// seconds to tap them all. A found object flies into its frame, where its coloured picture is revealed from
// the bottom up. The object nearest the chest lies inside it and can be tapped only while the chest is open.
// The magnifier points an arrow at an object three times at most, cooling down between uses, and wobbles
// after three taps on empty sea. All six found completes the game; running out of time shows the time-up
// dialog and returns to the voyage, by itself after 3 s or when the dialog is closed.
//
// The scene's touch handlers all have fixed priorities, served before the dialogs, so each checks the
// all-found and failed flags. The back key closes the story dialog while it is open (the game starts), and is
// ignored once time is up except to close the time-up dialog, which leaves for the ocean once.
#pragma once

#include <cstdint>
#include <vector>

#include "app/PBase.h"
#include "kit/TQHandles.h"
#include "minigames/common/RisingBubbles.h"
#include "minigames/common/_dialog.h"

class TQSkeletonAnimation;
class TQSprite;
class _cucolorisNode;
class _searchButton;
class _timer008;

class P008 : public PBase {
public:
    static const TQLayoutFile kLayout;
    static const TQLayoutNode<TQLayer> kFrameLayer;
    static const TQLayoutNode<TQSprite> kBoxClose;
    static const TQLayoutNode<TQSprite> kBoxOpenBack;
    static const TQLayoutNode<TQSprite> kBoxOpenFront;
    static const TQLayoutNode<TQSprite> kTimeBg;
    static const TQLayoutNode<TQSprite> kSearchBg;
    static const _dialog::Layout kStoryDialog;
    static const _dialog::Layout kTimeUpDialog;

    static constexpr int kObjectCount = 6;
    static constexpr int kSeconds = 60;
    static constexpr const char* kFinderPrefix = "finder";
    static constexpr float kStoryDelay = 0.5f;
    static constexpr float kStoryCloseTime = 6;
    static constexpr float kTimeUpLeaveDelay = 3;
    static constexpr float kFlightTime = 0.5f;
    static constexpr float kRevealTime = 1.5f;
    static constexpr float kWinDelay = 1.5f;

    // One hidden object.
    struct Finder {
        TQSprite* sprite;  // in the layout
        bool inChest = false;
        bool hinted = false;
    };

    static eng::Scene* createScene(void* parameter);

    GameNumber getGameNumber() override { return GameNumber::P008; }
    bool init() override;
    void onEnterTransitionDidFinish() override;
    void onKeyReleased(eng::KeyCode key, eng::Event* event) override;
    void onExitTransitionDidStart() override;
    virtual void initBubbleAndGrass();

    // ---- state, for the tests ----
    const std::vector<Finder>& getFinders() const { return m_finders; }
    // The frame silhouettes whose reveal is under way.
    const std::vector<TQSprite*>& getRunningReveals() const { return m_runningReveals; }
    const std::vector<_cucolorisNode*>& getReveals() const { return m_reveals; }
    _timer008* getTimer() const { return m_timer; }
    _searchButton* getSearchButton() const { return m_search; }
    TQSprite* getArrow() const { return m_arrow; }
    TQLayer* getSpaceLayer() const { return m_spaceLayer; }
    TQSprite* getCover() const { return m_cover; }
    _dialog* getStoryDialog() const { return m_storyDialog; }
    _dialog* getTimeUpDialog() const { return m_timeUpDialog; }
    const std::vector<TQSkeletonAnimation*>& getBubbles() const { return m_bubbles.getBubbles(); }
    bool isStarted() const { return m_started; }
    bool isAllFound() const { return m_allFound; }
    bool isFailed() const { return m_failed; }
    bool isLeaving() const { return m_leaving; }
    int getSpaceTaps() const { return m_spaceTaps; }

private:
    static constexpr const char* kWinCheckKey = "P008.gameIsWin";

    void initTimerAndSearch();
    void initFinder();
    void initSpaceLayer();
    void showStoryDialog(float dt);
    void dialogClose();
    void gameStart();
    void gameIsWin(float dt);
    void gameWin();
    void gameFaild();
    void timerUpCallBack();
    void timeDialogClose();
    void timeDialogCallBack();
    void setAllTouchUseful(bool useful);

    bool onFinderTouchAble(TQSprite* object);
    void moveToTargetCallBack(eng::Node* flying);
    void cloneSpriteCallBack(TQSprite* silhouette);
    void cucolorNodeCallBack(TQSprite* silhouette);
    bool onBoxTouchAble();
    bool onSearchTouchAble();
    bool onSpaceLayerTouchAble();
    // The object the magnifier points at next, or null when there is none to point at.
    TQSprite* chooseHintTarget() const;
    void pointArrowAt(TQSprite* object);
    void hideArrow();
    Finder* finderOf(const TQSprite* object);
    Finder* inChestFinder();
    bool playing() const { return !m_allFound && !m_failed; }

    _timer008* m_timer = nullptr;       // in "timeBg"
    _searchButton* m_search = nullptr;  // in "searchBg"
    TQLayer* m_spaceLayer = nullptr;    // a child
    TQSprite* m_arrow = nullptr;        // in the layout
    TQSprite* m_cover = nullptr;        // in the layout's parent
    TQSprite* m_boxClose = nullptr;
    TQSprite* m_boxOpen[2] = {nullptr, nullptr};
    std::vector<TQSprite*> m_runningReveals;
    std::vector<Finder> m_finders;
    std::vector<_cucolorisNode*> m_reveals;  // beside the frames' silhouettes
    MiniGame::RisingBubbles m_bubbles;
    _dialog* m_storyDialog = nullptr;   // set while the story dialog is open
    _dialog* m_timeUpDialog = nullptr;  // set while the time-up dialog is open
    bool m_started = false;
    bool m_allFound = false;
    bool m_failed = false;
    bool m_leaving = false;
    int m_spaceTaps = 0;
};
