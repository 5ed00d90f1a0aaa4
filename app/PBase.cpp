// PBase: the layout, the popup menu and the back button, the back key and its targets, the music of each
// scene, the release after entering, the completion dialog, the tip arrow and the saved pet.
#include "app/PBase.h"

#include "app/CommonSound.h"
#include "app/GameManager.h"
#include "app/Loading.h"
#include "framework/HXModalDialog.h"
#include "framework/HXPopupMenu.h"
#include "framework/HXToolbar.h"
#include "kit/TQButton.h"
#include "kit/TQLayerJson1x.h"
#include "kit/TQLog.h"
#include "kit/TQSkeletonDataCache.h"
#include "kit/TQSprite.h"
#include "kit/TQUtils.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/data/UserDefaults.h"
#include "platform/engine/events/EventDispatcher.h"
#include "platform/engine/events/EventListener.h"
#include "platform/engine/scene/Director.h"

// Builds, runs and leaves what the game scenes have in common. init reads the screen sizes, then
// makes the control layer, the menu and snapshot layer (or just a back-key handler in the welcome
// scene) and the key listener; initSceneJson and moveOutPopupMenu are separate steps that add the
// layout, tip arrow and back button. Menu clicks that leave the scene, back clicks and the
// completion timer all go through Loading::gotoScene. m_backButton and m_gameCompleted tie the
// parts together: onKeyReleased acts on the back key only while a back button exists and no
// completion has begun.
const TQLayoutFile PBase::kCompletionDialog{"game/json/lovingHeartDlg.json", "PBase"};

namespace {

// The picked pet is stored under this key; with another name getPetTag would no longer find an
// earlier choice and would return 1.
constexpr const char* kPetTagKey = "PetTag";
// These z-orders apply under different parents: the arrow's in the layout (or the layer itself),
// the menu's in the control layer. They are not to be compared with each other.
constexpr int kTipArrowZOrder = 900;
constexpr int kMenuZOrder = 1000;
constexpr int kMainButtonZOrder = 100;
// Distance to the left of its saved position at which moveOutPopupMenu parks the menu.
constexpr float kMenuMoveOut = 1500;

const TQFile kTipArrowFile{"game/common/arrow001.png", TQAssetKind::Image};
const TQFile kBackButtonFile{"game/common/back.png", TQAssetKind::Image};
const TQFile kMenuMainFile{"button/menu.png", TQAssetKind::Image};
// The popup menu shows its main button opened from the main image's name with "_opened".
const TQFile kMenuOpenedFile{"button/menu_opened.png", TQAssetKind::Image};
const TQFile kMenuHomeFile{"button/home.png", TQAssetKind::Image};
const TQFile kMenuBackFile{"button/back.png", TQAssetKind::Image};
const TQFile kMusicOnFile{"button/music_on.png", TQAssetKind::Image};
const TQFile kMusicOffFile{"button/music_off.png", TQAssetKind::Image};
const TQFile kCameraFile{"button/camera.png", TQAssetKind::Image};
const TQFile kRateFile{"button/rate.png", TQAssetKind::Image};

// The image is held by reference, so a row must name a file object that lives as long as it does,
// as the constants above do; a temporary would leave it dangling.
struct MenuButton {
    const TQFile& image;
    int tag;
};
const MenuButton kMenuMain{kMenuMainFile, PBase::kTagMenuMain};
const MenuButton kMenuHome{kMenuHomeFile, PBase::kTagMenuHome};
const MenuButton kMenuBack{kMenuBackFile, PBase::kTagMenuBack};
// Added to the menu in this order. The rate picture carries the info tag: it opens the information
// dialog, whose own button then asks for the rating.
const MenuButton kMenuColumn[] = {{kMusicOnFile, PBase::kTagMenuMusic},
                                  {kCameraFile, PBase::kTagMenuCamera},
                                  {kRateFile, PBase::kTagMenuInfo}};

const TQSoundKey kWelcomeMusic{"BGM:welcome"};
const TQSoundKey kSelectMusic{"BGM:select"};
const TQSoundKey kOceanMusic{"BGM:main"};
const TQSoundKey kOceanWaves{"BGM:ocean"};
const TQSoundKey kDecorateShipMusic{"BGM:DecorateShip"};
const TQSoundKey kSelectShipMusic{"BGM:SelectShip"};
// By mini-game index, from 1.
const TQSoundKey kMiniGameMusic[] = {
    TQSoundKey{"BGM:P001"}, TQSoundKey{"BGM:P002"}, TQSoundKey{"BGM:P003"}, TQSoundKey{"BGM:P004"},
    TQSoundKey{"BGM:P005"}, TQSoundKey{"BGM:P006"}, TQSoundKey{"BGM:P007"}, TQSoundKey{"BGM:P008"},
    TQSoundKey{"BGM:P009"}, TQSoundKey{"BGM:P010"},
};

void logEngine(const char* text) {
    eng::logWrite(eng::LogLevel::Debug, eng::kEngineTag, text);
}

}  // namespace

// ---- scenes and the saved pet
// -------------------------------------------------------------------------------------

GameNumber PBase::backTarget(GameNumber from) {
    // Going back step by step, P004 leads to SelectShip, that to Select and that to Welcome. The
    // range test after the switch relies on P001 to P010 being consecutive in GameNumber; a number
    // that matches nothing leads to OceanScene.
    switch (from) {
        case GameNumber::Select:
            return GameNumber::Welcome;
        case GameNumber::DecorateShip:
            return GameNumber::SelectShip;
        case GameNumber::SelectShip:
            return GameNumber::Select;
        default:
            break;
    }
    if (from >= GameNumber::P001 && from <= GameNumber::P010) return GameNumber::SelectShip;
    return GameNumber::OceanScene;
}

void PBase::setPetTag(int tag) {
    // A failed save is only logged, so the caller is not told and the next getPetTag may still
    // give the earlier pet.
    if (!eng::UserDefaults::getInstance().setIntegerForKey(kPetTagKey, tag))
        TQ_LOG("could not save %s", kPetTagKey);
}

int PBase::getPetTag() {
    return eng::UserDefaults::getInstance().getIntegerForKey(kPetTagKey, 1);
}

bool PBase::isBoyPet(int tag) {
    // The default tag 1 gives false, as do 2 and 3; 0, negative tags and 4 upwards give true.
    return tag < 1 || tag > 3;
}

// ---- building
// -----------------------------------------------------------------------------------------------------

bool PBase::init() {
    // The order matters: initPopupMenu places its button from the visible origin and size and adds
    // the menu to m_controlLayer, so both must be set before it runs. The virtual calls below
    // reach a scene's own overrides, which therefore run before the rest of that scene's init if
    // it calls this one first.
    if (!TQLayer::init()) return false;
    TQUtils::randomize();
    eng::Director& director = eng::Director::getInstance();
    m_winSize = director.getWinSize();
    m_visibleSize = director.getVisibleSize();
    m_visibleOrigin = director.getVisibleOrigin();
    m_visibleRect = {m_visibleOrigin, m_visibleSize};

    m_controlLayer = TQLayer::create();
    m_controlLayer->saveCurrentPosition();
    addChild(m_controlLayer, kControlLayerZOrder);

    if (getGameNumber() == GameNumber::Welcome) {
        addChild(
            HXToolbar::createBackKey([] { TQUtils::callaction_void(device::BridgeAction::LeaveGame, ""); }));
    } else {
        initPopupMenu();
        initSnapshot();
    }
    // The welcome scene gets this listener too, but moveOutPopupMenu makes no back button there,
    // so onKeyReleased returns at once and leaves the key to the toolbar's handler.
    keyCallBack();
    return true;
}

void PBase::keyCallBack() {
    auto* listener = eng::EventListenerKeyboard::create();
    listener->onKeyReleased = [this](eng::KeyCode key, eng::Event* event) { onKeyReleased(key, event); };
    getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, this);
}

void PBase::initSceneJson(const char* path) {
    // A layout that exists is kept. After a failed load, or a null path, m_sceneJson stays null
    // and a later call tries again, while an arrow made by the first call stays where it was
    // added.
    if (m_sceneJson) return;
    m_sceneJson = path ? TQLayerJson1x::create(path) : nullptr;
    if (m_sceneJson) {
        // The layout's position now means its middle, which puts it in the centre of the window.
        m_sceneJson->setIgnoreAnchorPointForPosition(false);
        m_sceneJson->setAnchorPoint({0.5f, 0.5f});
        m_sceneJson->setPosition(m_winSize.width / 2, m_winSize.height / 2);
        addChild(m_sceneJson, 0);
    } else {
        TQ_LOG("no scene layout %s", path ? path : "(none)");
    }
    if (m_tipArrow) return;
    m_tipArrow = TQSprite::create(kTipArrowFile.path());
    if (!m_tipArrow) {
        TQ_LOG("no tip arrow %s", kTipArrowFile.path());
        return;
    }
    // Starts hidden; showTip makes it visible.
    m_tipArrow->setRotation(95);
    m_tipArrow->setVisible(false);
    // Without a layout the arrow still has the design space of the scene layer to point in.
    eng::Node* parent = m_sceneJson ? static_cast<eng::Node*>(m_sceneJson) : this;
    parent->addChild(m_tipArrow, kTipArrowZOrder);
}

void PBase::initPopupMenu() {
    if (m_popupMenu) return;
    m_popupMenu =
        HXPopupMenu::create([this](eng::Node* node, TQTouchEvent* event) { onPopupMenuClick(node, event); });
    if (!m_popupMenu) return;
    // Anchors a button by its top left corner, so the main button's corner sits 10 units in from
    // the left and top visible edges. A button that could not be made is skipped.
    auto place = [](TQButton* button) {
        if (button) button->setAnchorPoint({0, 1});
    };
    place(m_popupMenu->setMainButton(kMenuMain.image.path(), m_visibleOrigin.x + 10, visibleTop() - 10,
                                     kMenuMain.tag, 1.0f, "", "", kMainButtonZOrder, 0));
    place(m_popupMenu->addHorizontalButton(kMenuHome.image.path(), kMenuHome.tag, 1));
    // The menu's back button leads to Select, so in that scene it would only lead to where the
    // player already is.
    if (getGameNumber() != GameNumber::Select)
        place(m_popupMenu->addHorizontalButton(kMenuBack.image.path(), kMenuBack.tag, 1));
    for (const MenuButton& button : kMenuColumn)
        place(m_popupMenu->addVerticalButton(button.image.path(), button.tag, 1));
    m_popupMenu->setMusicButtonFile(kMusicOnFile.path(), kMusicOffFile.path());
    // moveOutPopupMenu measures its offset from this saved position, so it has to be saved before
    // that call.
    m_popupMenu->saveCurrentPosition();
    m_controlLayer->addChild(m_popupMenu, kMenuZOrder);
}

void PBase::moveOutPopupMenu() {
    // Hiding alone would not last: onSnapshotClosed makes the menu visible again after a photo,
    // and the shift then keeps it away from its place. Since the shift starts from the saved
    // position, repeated calls do not add up.
    if (m_popupMenu) {
        m_popupMenu->setVisible(false);
        m_popupMenu->setPositionX(m_popupMenu->getSavedPosition().x - kMenuMoveOut);
    }
    // One button per scene: a second call moves the menu again but keeps the button.
    if (getGameNumber() == GameNumber::Welcome || m_backButton) return;
    m_backButton = TQButton::create(kBackButtonFile.path());
    if (!m_backButton) {
        TQ_LOG("no back button %s", kBackButtonFile.path());
        return;
    }
    // The button hands itself to backClick, whereas the back key passes null.
    m_backButton->setOnClick([this](eng::Node* node, TQTouchEvent*) { backClick(node, nullptr); });
    // Below the visible top, which on screens wider than the design lies under the window's top.
    m_backButton->setPosition(m_visibleOrigin.x + 60, visibleTop() - 15);
    m_backButton->setAnchorPoint({0.5f, 1});
    m_backButton->saveCurrentPosition();
    m_backButton->setTouchPriority(-9999);
    m_backButton->setTouchSwallowsTouches(true);
    addChild(m_backButton, kBackButtonZOrder);
}

// ---- clicks and keys
// ----------------------------------------------------------------------------------------------

void PBase::onPopupMenuClick(eng::Node* node, TQTouchEvent*) {
    if (!node) return;
    // The music tag has no case, so that click does nothing here. The camera plays no button
    // sound, as showSnapshot plays its own.
    switch (node->getTag()) {
        case kTagMenuMain:
            Common::sound.play(Common::kButton);
            break;
        case kTagMenuHome:
            Common::sound.play(Common::kButton);
            Loading::gotoScene(GameNumber::Welcome, nullptr);
            break;
        case kTagMenuBack:
            Common::sound.play(Common::kButton);
            // Leads to Select from whichever scene shows the menu, unlike the back button, which
            // follows backTarget.
            Loading::gotoScene(GameNumber::Select, nullptr);
            break;
        case kTagMenuCamera:
            if (TQUtils::canClick("camera", 2000)) showSnapshot(nullptr);
            break;
        case kTagMenuInfo:
            Common::sound.play(Common::kPopup);
            showInfoDialog();
            break;
        default:
            break;
    }
}

void PBase::backClick(eng::Node* node, void*) {
    // Runs before the click check, so an override must cope with clicks that go no further.
    backCallback();
    if (!TQUtils::canClick("back", 100)) return;
    Common::sound.play(Common::kButton);
    // Disabled before the scene change is asked for, so that the button does not take another
    // press in the meantime.
    if (TQBase* button = TQBase::convertToTQBase(node)) button->setEnabled(false, true);
    Loading::gotoScene(backTarget(getGameNumber()), nullptr);
}

void PBase::onKeyReleased(eng::KeyCode key, eng::Event*) {
    // A scene that has not moved its menu out has no back button, and its key releases are ignored
    // here.
    if (!m_backButton) return;
    switch (key) {
        case eng::KeyCode::Back:
        case eng::KeyCode::Escape:
            logEngine("! --  android key backspace click  ----");
            // The completion dialog is taking the player to the ocean; leaving now would lose the heart.
            if (!m_gameCompleted) backClick(nullptr, nullptr);
            break;
        case eng::KeyCode::Backspace:
            // Logged but not acted on. The text is the same as for Back and Escape, so the log
            // cannot tell these keys apart.
            logEngine("! --  android key backspace click  ----");
            break;
        case eng::KeyCode::Menu:
            logEngine("! --  android key menu click  ----");
            break;
        default:
            break;
    }
}

void PBase::gotoMainScene(float) {
    Loading::gotoScene(GameNumber::OceanScene, nullptr);
}

// ---- entering and leaving
// -----------------------------------------------------------------------------------------

void PBase::playGameBgMusic() {
    // Numbers without music of their own start nothing. The ocean alone adds its waves as a second
    // sound on top of the music.
    GameNumber n = getGameNumber();
    switch (n) {
        case GameNumber::Welcome:
            Common::sound.playBackgroundMusic(kWelcomeMusic);
            return;
        case GameNumber::Select:
            Common::sound.playBackgroundMusic(kSelectMusic);
            return;
        case GameNumber::OceanScene:
            Common::sound.playBackgroundMusic(kOceanMusic);
            Common::sound.play(kOceanWaves);
            return;
        case GameNumber::DecorateShip:
            Common::sound.playBackgroundMusic(kDecorateShipMusic);
            return;
        case GameNumber::SelectShip:
            Common::sound.playBackgroundMusic(kSelectShipMusic);
            return;
        default:
            break;
    }
    // The check keeps the index inside the ten-entry table. Indices start at 1, so P001 reads
    // entry 0 and P010 entry 9.
    if (n >= GameNumber::P001 && n <= GameNumber::P010)
        Common::sound.playBackgroundMusic(kMiniGameMusic[miniGameIndex(n) - 1]);
}

void PBase::onEnterTransitionDidFinish() {
    TQLayer::onEnterTransitionDidFinish();
    playGameBgMusic();
    // Waits 0.1 s after the transition has finished, then drops unused skeleton data before
    // purging the director's caches.
    scheduleOnce(
        [](float) {
            tq::logDebug("onEnterTransitionDidFinish",
                         "------------- PBase: release unused resource.------------- ");
            TQSkeletonDataCache::getInstance()->removeUnusedSkeletonData();
            eng::Director::getInstance().purgeCachedData();
        },
        0.1f, "PBase::releaseUnused");
}

void PBase::onExit() {
    // Clips asked for with a delay must not start in the next scene.
    Common::sound.markAllFinished();
    TQUtils::stopAllEffect();
    TQLayer::onExit();
}

// ---- completion
// ---------------------------------------------------------------------------------------------------

void PBase::completGame(float delay) {
    // The flag is set before anything can fail, so a second call is refused even when the dialog
    // could not be loaded, and the back key is ignored from here on.
    if (m_gameCompleted) return;
    m_gameCompleted = true;
    TQLayerJson1x* layout = TQLayerJson1x::create(kCompletionDialog.path());
    HXModalDialog* dialog = layout ? HXModalDialog::create(layout, true) : nullptr;
    // The steps run on the dialog when there is one, so they go with it; without it the scene still returns.
    eng::Node* runner = this;
    if (dialog) {
        layout->setIgnoreAnchorPointForPosition(false);
        layout->setAnchorPoint({0.5f, 0.5f});
        layout->setPosition(m_winSize.width / 2, m_winSize.height / 2);
        // Closing would stop the steps below: no heart and no way back.
        dialog->setKeyEscapeClose(false);
        addChild(dialog);
        // 60 lies above the back button's 50 and the layout's 0, which are children of the same
        // layer.
        dialog->setLocalZOrder(kCompletionDialogZOrder);
        dialog->show(HXModalDialogAnimationType::Grow);
        runner = dialog;
    } else {
        TQ_LOG("no completion dialog %s; returning to the ocean without it", kCompletionDialog.path());
    }
    if (m_backButton) m_backButton->setEnabled(false, true);
    // The two waits add up: with a delay of 2 the heart flag is set after 1.5 s and the scene
    // changes after 3.5 s. The first wait runs on the dialog, the second is scheduled on this
    // layer, so once started it no longer depends on the dialog.
    runner->runAction(eng::Sequence::create(
        eng::DelayTime::create(kCompletionHeartDelay), eng::CallFunc::create([this, delay] {
            GameManager::getInstance()->m_heartPending = true;
            scheduleOnce([this](float dt) { gotoMainScene(dt); }, delay, "PBase::gotoMainScene");
        })));
}

// ---- tips
// ---------------------------------------------------------------------------------------------------------

void PBase::showTip(eng::Vec2 position) {
    // The position is in the space of the arrow's parent, normally the layout, and the arrow goes
    // 50 above it.
    if (!m_tipArrow) return;
    m_tipArrow->setVisible(true);
    m_tipArrow->setPosition(position.x, position.y + 50);
    // Ends a pulse still running, whose closing Hide would otherwise cut the new tip short.
    m_tipArrow->stopAllActions();
    // One pulse takes 0.2 s, so three take 0.6 s before the arrow hides itself. ScaleTo aims at
    // absolute sizes, so a pulse stopped halfway leaves no lasting change once the next has run.
    auto* pulse = eng::Sequence::create(eng::ScaleTo::create(0.1f, 1.1f), eng::ScaleTo::create(0.1f, 1.0f));
    m_tipArrow->runAction(eng::Sequence::create(eng::Repeat::create(pulse, 3), eng::Hide::create()));
}

void PBase::hideTip() {
    if (!m_tipArrow) return;
    // Without this an unfinished pulse would go on scaling the hidden arrow.
    m_tipArrow->stopAllActions();
    m_tipArrow->setVisible(false);
}
