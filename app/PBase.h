// The base of every game scene's layer: the scene's layout, the popup menu or the back button, photos through
// the snapshot layer, the information dialog, the back key, the background music of the scene, the release of
// unused resources after entering, the completion dialog of a won mini-game, the tip arrow and the saved pet.
//
// Controls are made once: a second call of an init step keeps what exists. The welcome scene has no popup
// menu and no snapshot layer; its back key asks the platform to leave the game. Every other scene has both,
// and the scenes that move the menu out get a back button instead, which the platform's back key also
// presses.
//
// Once the completion dialog has been asked for, the scene is on its way to the ocean: the back key is
// ignored and further requests for the dialog are too, so the earned heart cannot be lost and the scene does
// not change twice. A scene whose completion dialog cannot be loaded returns to the ocean on the same timing
// without it.
#pragma once

#include "app/GameNumber.h"
#include "kit/TQHandles.h"
#include "kit/TQLayer.h"
#include "platform/engine/events/Event.h"
#include "platform/engine/scene/Scene.h"

class HXPopupMenu;
class HXSnapshotLayer;
class TQButton;
class TQLayerJson;
class TQSprite;

class PBase : public TQLayer {
public:
    // Tags of the common controls.
    static constexpr int kTagMenuMain = 3101;
    static constexpr int kTagMenuHome = 3105;
    static constexpr int kTagMenuBack = 3103;
    static constexpr int kTagMenuMusic = 3102;
    static constexpr int kTagMenuCamera = 109;
    static constexpr int kTagMenuInfo = 111;
    static constexpr int kTagSnapshotClose = 3104;
    static constexpr int kTagSnapshotFacebook = 104;
    static constexpr int kTagSnapshotEmail = 102;
    static constexpr int kTagSnapshotPhotos = 110;

    static constexpr int kControlLayerZOrder = 1000;
    static constexpr int kSnapshotZOrder = 9000;
    static constexpr int kBackButtonZOrder = 50;
    static constexpr int kCompletionDialogZOrder = 60;
    static constexpr int kInfoDialogZOrder = 1000;
    static constexpr float kCompletionHeartDelay = 1.5f;

    // The information dialog with its buttons, and the completion dialog of a won mini-game.
    static const TQLayoutFile kInfoDialog;
    static const TQLayoutNode<TQButton> kInfoClose;
    static const TQLayoutNode<TQButton> kInfoContactUs;
    static const TQLayoutNode<TQButton> kInfoRateUs;
    static const TQLayoutFile kCompletionDialog;

    // The scene every scene's createScene builds: the layer gets its parameter before init, then goes into a
    // new scene. Null when init fails.
    template <class SceneLayer>
    static eng::Scene* createSceneOf(void* parameter) {
        auto* layer = new SceneLayer();
        static_cast<PBase*>(layer)->m_sceneParam = parameter;
        layer->autorelease();
        if (!layer->init()) return nullptr;
        eng::Scene* scene = eng::Scene::create();
        scene->addChild(layer);
        return scene;
    }

    // Where the back button and the back key lead from a scene.
    static GameNumber backTarget(GameNumber from);

    // The saved pet ("PetTag", 1 until one is picked). Tags 1 to 3 speak with the girl's voice, all others
    // with the boy's.
    static void setPetTag(int tag);
    static int getPetTag();
    static bool isBoyPet(int tag);

    // ---- what scenes override ----
    virtual GameNumber getGameNumber() = 0;
    virtual void initSceneJson(const char* path);
    virtual void initPopupMenu();
    virtual void initSnapshot();
    virtual void onPopupMenuClick(eng::Node* node, TQTouchEvent* event);
    // Photographs the scene, or the picture file when one is given; a picture that cannot be loaded gives a
    // photo of the whole screen.
    virtual void showSnapshot(const char* image);
    virtual void onSnapshotClick(eng::Node* node, TQTouchEvent* event);
    virtual void onSnapshotBefore();
    virtual void onSnapshotAfter() {}
    virtual void onSnapshotClosed();
    virtual void playGameBgMusic();
    virtual void showInfoDialog();
    // Called at the start of every back click, refused or not.
    virtual void backCallback() {}

    bool init() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    virtual void onKeyReleased(eng::KeyCode key, eng::Event* event);

    // ---- common operations ----
    void backClick(eng::Node* node, void* unused);
    void gotoMainScene(float dt);
    // Shows the completion dialog, sets the heart-pending flag after 1.5 s and returns to the ocean `delay`
    // seconds later.
    void completGame(float delay);
    void moveOutPopupMenu();
    void showTip(eng::Vec2 position);
    void hideTip();
    void keyCallBack();

    // ---- state ----
    void* getSceneParam() const { return m_sceneParam; }
    TQLayer* getControlLayer() const { return m_controlLayer; }
    TQLayerJson* getSceneJson() const { return m_sceneJson; }
    HXPopupMenu* getPopupMenu() const { return m_popupMenu; }
    HXSnapshotLayer* getSnapshotLayer() const { return m_snapshotLayer; }
    TQButton* getBackButton() const { return m_backButton; }
    TQSprite* getTipArrow() const { return m_tipArrow; }
    bool isGameCompleted() const { return m_gameCompleted; }

protected:
    // The visible rectangle's top and right edges.
    float visibleTop() const { return m_visibleOrigin.y + m_visibleSize.height; }
    float visibleRight() const { return m_visibleOrigin.x + m_visibleSize.width; }

    void* m_sceneParam = nullptr;
    eng::Size m_winSize, m_visibleSize;
    eng::Rect m_visibleRect;
    eng::Vec2 m_visibleOrigin;
    // These are children of the layer (the tip arrow of the layout), so they live as long as it does.
    TQLayer* m_controlLayer = nullptr;
    TQLayerJson* m_sceneJson = nullptr;
    HXPopupMenu* m_popupMenu = nullptr;
    HXSnapshotLayer* m_snapshotLayer = nullptr;
    TQButton* m_backButton = nullptr;
    TQSprite* m_tipArrow = nullptr;

private:
    void sendRecommendationMail();
    void sharePhoto();
    void savePhotoToAlbum();
    void sendFeedbackMail();
    void promptForRating();

    bool m_gameCompleted = false;
};
