// P008: set-up, the story dialog, the start, the bubbles and the back key.
#include "minigames/P008/P008.h"

#include <algorithm>

#include "app/CommonSound.h"
#include "app/PLoader.h"
#include "kit/TQButton.h"
#include "kit/TQLayerJson.h"
#include "kit/TQLog.h"
#include "kit/TQSkeletonAnimation.h"
#include "kit/TQSprite.h"
#include "kit/TQUtils.h"
#include "minigames/P008/P008Files.h"
#include "minigames/P008/_searchButton.h"
#include "minigames/P008/_timer008.h"
#include "minigames/common/MiniGameGuards.h"
#include "minigames/common/ModalMiniGameDialog.h"
#include "minigames/common/_DL.h"
#include "platform/engine/actions/Actions.h"

using namespace P008Files;

// Builds the search scene and carries it from set-up through the story dialog to the running game.
// init loads the layout first, because the timer, magnifier, objects, arrow and cover all hang in
// it or are looked up there. After the transition the story dialog opens; its closing leads to
// dialogClose, which starts the countdown and a win check once a second. The flags m_started,
// m_failed and m_leaving keep the start, the time-up and the departure from happening twice, and
// the back key is routed by whichever dialog is open.
const TQLayoutFile P008::kLayout{"game/json/P008_002.json", "P008"};
const TQLayoutNode<TQLayer> P008::kFrameLayer{kLayout, "frameLayer"};
const TQLayoutNode<TQSprite> P008::kBoxClose{kLayout, "boxClose"};
const TQLayoutNode<TQSprite> P008::kBoxOpenBack{kLayout, "box001"};
const TQLayoutNode<TQSprite> P008::kBoxOpenFront{kLayout, "box002"};
const TQLayoutNode<TQSprite> P008::kTimeBg{kLayout, "timeBg"};
const TQLayoutNode<TQSprite> P008::kSearchBg{kLayout, "searchBg"};
const _dialog::Layout P008::kStoryDialog{"game/json/P008_dialog.json", "P008", 1};
const _dialog::Layout P008::kTimeUpDialog{"game/json/P008_timeUp_dialog.json", "P008", 1};

namespace {

constexpr const char* kDigitPrefix = "game/P008/shu/";
const TQFile kMagnifier{"game/P008/ui/magnifier.png", TQAssetKind::Image};
const TQFile kMagnifierSpent{"game/P008/ui/magnifiers.png", TQAssetKind::Image};

// Every digit picture of the countdown.
class DigitPictures : public TQAssetNeed {
public:
    // Lists ten files, 000.png to 009.png under the digit prefix: digit 7 is padded to three
    // places and becomes 007.png.
    void addTo(TQNeedList& list) const override {
        for (int d = 0; d <= 9; ++d)
            list.files.push_back({kDigitPrefix + _DL::num_to_string(d, 3) + ".png", TQAssetKind::Image});
    }
};
const DigitPictures kDigitPictures{};

constexpr const char* kStoryKey = "P008.showStoryDialog";
constexpr int kArrowZOrder = 50;
constexpr float kTimerTick = 1;
constexpr float kMagnifierFillTime = 10;
constexpr int kMagnifierUses = 3;

PLoader gLoader(GameNumber::P008, P008::createScene, nullptr);

}  // namespace

eng::Scene* P008::createScene(void* parameter) {
    return createSceneOf<P008>(parameter);
}

bool P008::init() {
    if (!PBase::init()) return false;
    // Comes before initFinder, which deals the kinds to the frames at random.
    TQUtils::randomize();
    initSceneJson(kLayout.path());
    // Without the layout there is nothing to attach to, so the scene fails here and the steps
    // below can use m_sceneJson unchecked.
    if (!m_sceneJson) return false;
    initTimerAndSearch();
    initFinder();
    initSpaceLayer();
    m_arrow = TQSprite::create(kArrow.path());
    if (m_arrow) {
        m_arrow->setVisible(false);
        m_sceneJson->addChild(m_arrow, kArrowZOrder);
    }
    initBubbleAndGrass();
    m_cover = _DL::create_corver_sprite(m_sceneJson, -999, false);
    m_cover->setVisible(true);
    moveOutPopupMenu();
    return true;
}

void P008::initTimerAndSearch() {
    if (TQSprite* timeBg = kTimeBg.in(m_sceneJson)) {
        m_timer = _timer008::create(kDigitPrefix, kSeconds, 0, 0, 15, 10, 0);
        timeBg->addChild(m_timer);
        // The timer is already a child of timeBg when it is given that node's world point; the
        // nudge of -5, 25 is applied to the result.
        m_timer->setMyPosition(_DL::node_world_vec(timeBg));
        _DL::node_offset(m_timer, -5, 25);
    }
    if (TQSprite* searchBg = kSearchBg.in(m_sceneJson)) {
        m_search = _searchButton::create(kMagnifier.path(), kMagnifierSpent.path(), kMagnifierFillTime,
                                         kMagnifierUses);
        if (m_search) {
            searchBg->addChild(m_search);
            m_search->setMyPosition(_DL::node_world_vec(searchBg));
            // The magnifier has -10, the objects -15, the chest -9 and the sea layer -5. Keep
            // these ranks distinct: they decide who is offered a tap first where the areas
            // overlap.
            m_search->setTouchPriority(-10);
            m_search->setTouchSwallowsTouches(true);
            m_search->setMoveAble(true);
            m_search->setHorizontalMove(false);
            m_search->setVerticalMove(false);
            m_search->setMoveEffect(false);
            // Moving is enabled but both directions are blocked, so the button stays put and a tap
            // is handled entirely in this callback.
            m_search->setOnTouchAble([this](eng::Node*, TQTouchEvent*) { return onSearchTouchAble(); });
        }
    }
}

void P008::initSpaceLayer() {
    m_spaceLayer = TQLayer::create();
    m_spaceLayer->setContentSize(m_visibleSize);
    m_spaceLayer->setPosition(m_visibleOrigin);
    m_spaceLayer->setTouchPriority(-5);
    m_spaceLayer->setMoveAble(true);
    m_spaceLayer->setOnTouchAble([this](eng::Node*, TQTouchEvent*) { return onSpaceLayerTouchAble(); });
    addChild(m_spaceLayer);
}

void P008::initBubbleAndGrass() {
    // The top edge is passed as a function, so it is worked out from the visible area whenever the
    // bubbles ask for it.
    m_bubbles.start(m_sceneJson, [this] { return m_visibleOrigin.y + m_visibleSize.height; });
}

// ---- the story and the start
// --------------------------------------------------------------------------------------

void P008::onEnterTransitionDidFinish() {
    PBase::onEnterTransitionDidFinish();
    scheduleOnce([this](float dt) { showStoryDialog(dt); }, kStoryDelay, kStoryKey);
    Common::sound.play(kMusic);
}

void P008::showStoryDialog(float) {
    if (m_storyDialog) return;
    m_storyDialog =
        showModalMiniGameDialog(this, kStoryDialog, [this](eng::Node*, bool, void*) { dialogClose(); });
    // With no dialog there will be no close callback, so the game is started directly.
    if (!m_storyDialog) {
        dialogClose();
        return;
    }
    m_storyDialog->setCloseTime(kStoryCloseTime);
    // Stays off while the story is open; dialogClose turns it on again.
    if (m_backButton) m_backButton->setEnabled(false, true);
    Common::sound.play(MiniGame::voiceOf(kStoryBoy, kStoryGirl, getPetTag()));
    Common::sound.play(Common::kPopup);
}

void P008::dialogClose() {
    // A second call would start the timer and the win check again.
    if (m_started) return;
    m_started = true;
    if (m_cover) m_cover->setVisible(false);
    gameStart();
    if (m_backButton) m_backButton->setEnabled(true, true);
    setAllTouchUseful(true);
    // Both clips are stopped, which saves working out again which of the two was played.
    Common::sound.stop(kStoryBoy);
    Common::sound.stop(kStoryGirl);
    // Once this is null the back key no longer goes to the story dialog but on to the checks after
    // it.
    m_storyDialog = nullptr;
}

void P008::gameStart() {
    if (m_timer) m_timer->startTimer(kTimerTick, [this] { timerUpCallBack(); });
    // The key lets gameIsWin, the time-up and the scene exit cancel this check.
    schedule([this](float dt) { gameIsWin(dt); }, 1.0f, kWinCheckKey);
}

void P008::setAllTouchUseful(bool useful) {
    if (m_boxClose) m_boxClose->setEnabled(useful);
    // Found objects have left m_finders, so this does not enable them again.
    for (Finder& finder : m_finders)
        finder.sprite->setEnabled(useful);
    if (m_search) m_search->setEnabled(useful);
    if (m_spaceLayer) m_spaceLayer->setEnabled(useful);
}

void P008::onKeyReleased(eng::KeyCode key, eng::Event* event) {
    bool back = key == eng::KeyCode::Back || key == eng::KeyCode::Escape;
    if (back && m_storyDialog) {
        m_storyDialog->onBtnCloseClicked(nullptr, nullptr);
        return;
    }
    if (back && m_failed) {
        // The back button is off while time is up: the key only closes the time-up dialog, which leaves once.
        if (m_timeUpDialog) m_timeUpDialog->onBtnCloseClicked(nullptr, nullptr);
        // The key is used up even when the dialog has already gone, so PBase does not act on it
        // during the departure.
        return;
    }
    PBase::onKeyReleased(key, event);
}

void P008::onExitTransitionDidStart() {
    PBase::onExitTransitionDidStart();
    // Set before the rest of the scene goes, so that a time-up dialog closing later does not ask
    // for the ocean again.
    m_leaving = true;
    if (m_timer) m_timer->stopTime();
    unschedule(kWinCheckKey);
}
