// The decoration scene, between choosing a ship and sailing: a list of decorations runs along the bottom; a
// decoration dragged up out of the list and dropped on the ship becomes one of its ornaments (saved at once),
// and ornaments on the ship can be moved again or thrown away by dropping them off it. The horn at the top
// right, pulled down or tapped, blows and sends the ship to the ocean. The saved heart count shows at the
// top.
//
// While a decoration is out of the list, the list is paused and takes no touches; the decoration shows its
// plain picture and drags a visible follower, and a faint ghost keeps its place in the list. Dropped over the
// ship's ornament area it is placed and goes back to the list at once; dropped anywhere else it flies back.
// A ship that already carries more than 80 ornaments takes no more.
//
// Once the horn has been blown, by a pull or a tap, the back button is off, so the scene cannot be left both
// ways at once, and the ocean is asked for only once.
#pragma once

#include "app/PBase.h"
#include "kit/TQHandles.h"
#include "scenes/SceneNames.h"

namespace eng {
class Label;
}
class ShipBase;
class TQScrollLayer;
class TQSkeletonAnimation;
class TQSprite;

class DecorateShip : public PBase {
public:
    static const TQLayoutFile kLayout;
    static const TQLayoutNode<TQScrollLayer> kList;
    static const TQLayoutNode<TQSprite> kHeartNode;
    static const TQLayoutNode<eng::Label> kHeartNumber;
    static const TQLayoutNode<eng::Node> kTitle1;
    static const TQLayoutNode<eng::Node> kTitle2;
    static const TQFile kFinger;
    static const TQFile kFingerPressed;
    // The suffix of a decoration's picture in the list; without it the picture is the ornament's.
    static constexpr const char* kListSuffix = "s";
    static constexpr int kMostOrnaments = 80;
    static constexpr int kMostHearts = 65535;
    static constexpr int kHeartNodeTag = 15;
    static constexpr int kShipFlashTrack = 2;

    static eng::Scene* createScene(void* parameter);

    GameNumber getGameNumber() override { return GameNumber::DecorateShip; }
    bool init() override;
    void onEnterTransitionDidFinish() override;

    void initListView();
    void initWhistle();
    void initFinger();
    void initLovingHeart();
    void initlang();
    void updatelang(float dt);
    void changeHeart(int hearts);
    void showFingerTip();

    // The list.
    bool onScrollItemTouchAble(eng::Node* item, TQTouchEvent* event);
    bool onScrollItemWillMoveTo(eng::Node* item, TQTouchEvent* event);
    void onScrollItemTouchEnded(eng::Node* item, TQTouchEvent* event);
    void onMoveOutLogic(TQSprite* item);
    void onMoveInNodeLogic(TQSprite* item, TQTouchEvent* event);
    void onTouchEndLogic(TQSprite* item);
    void onTouchEndResetItem(TQSprite* item);

    ShipBase* getShip() const { return m_ship; }
    TQScrollLayer* getList() const { return m_list; }
    TQSkeletonAnimation* getHorn() const { return m_horn; }
    TQSprite* getFinger() const { return m_finger; }
    eng::Node* getHeartNode() const { return m_heartNode; }
    eng::Label* getHeartLabel() const { return m_heartLabel; }
    float getListHomeX() const { return m_listHomeX; }
    bool isSailing() const { return m_sailing; }

private:
    // The decoration back in its list slot: its picture, no follower and no ghost, shown, the list enabled.
    void putBackInList(TQSprite* item);
    void stopShipFlash();
    void hideFinger();
    // The horn's hooks: it starts to blow, and its blow has ended.
    void setSail();
    void onHornBlown();

    float m_listHomeX = 0;
    ShipBase* m_ship = nullptr;             // the shared ship, in the layout while the scene runs
    TQSkeletonAnimation* m_horn = nullptr;  // children of the layer
    TQSprite* m_finger = nullptr;
    int m_shipTag = -1;
    eng::Node* m_heartNode = nullptr;
    eng::Label* m_heartLabel = nullptr;
    TQScrollLayer* m_list = nullptr;  // in the layout
    scenes::TitleMarquee m_marquee{nullptr, nullptr};
    bool m_sailing = false;
    bool m_oceanRequested = false;
};
