// The dolphin doctor: the doctor games' tray over a sick dolphin, with two tools of its own. The X-ray window
// shows the dolphin's skeleton where it passes and finds the broken bone; then the bone puzzle (five bones
// dropped on their places in any order), the choice of a bandage, rolling it on in four strokes of 150 points
// and a clock to wait for. The ointment covers three scratches.
//
// The roller lays a strip only in one stroke: let go early and that strip is bare again. A finished strip
// stays finished whatever the ended touch brings after it.
#pragma once

#include <vector>

#include "minigames/common/DoctorScene.h"

namespace eng {
class RenderTexture;
}

class P010 : public DoctorScene {
public:
    static constexpr int kBones = 5;
    static constexpr int kBandageStyles = 6;
    static constexpr int kStrips = 4;
    static constexpr float kStroke = 150;
    static constexpr float kStrokeSlack = 5;
    static constexpr int kTagOintment = 100;
    static constexpr int kTagStrip = 100;
    static constexpr eng::Vec2 kCoverOffset{415, 40};
    static constexpr int kOintmentStep = 4;

    static const TQLayoutFile kLayout;
    static const DoctorNodes kNodes;
    static const TQNodeAnimation kIdle, kEat, kHappy;
    static const std::array<TQLayoutNode<TQSprite>, 3> kCracks;
    static const TQLayoutNode<TQSprite> kFracture, kXrayCover, kSkeletonPicture, kRoller, kRollerGuide;
    static const std::array<TQLayoutNode<TQSprite>, kStrips> kRollerStops, kStripNodes;
    static const TQLayoutNode<TQLayer> kStripLayer;
    static const TQLayoutNode<TQSkeletonAnimation> kClock;
    static const TQNodeAnimation kClockAnimation;
    static const _dialog::Layout kStory;
    static const TQLayoutFile kBoneDialog, kBandageDialog;
    static const std::array<TQLayoutNode<TQSprite>, kBones> kBoneNodes, kBonePlaces;
    static const std::array<TQLayoutNode<TQSprite>, kBandageStyles> kBandages;

    P010();
    static eng::Scene* createScene(void* parameter);
    GameNumber getGameNumber() override { return GameNumber::P010; }

    void initRenderThings();
    void render();

    // ---- bones, bandage, clock ----
    void initBoneDialog();
    void showBoneDialog();
    bool onBoneTouchAble(eng::Node* node, TQTouchEvent* event);
    void onBoneTouchEnded(eng::Node* node, TQTouchEvent* event);
    void initBandageDialog();
    void showBandageDialog();
    bool onBandageTouchAble(eng::Node* node, TQTouchEvent* event);
    bool onBandageRollerTouchAble(eng::Node* node, TQTouchEvent* event);
    bool onBandageRollerWillMoveTo(eng::Node* node, TQTouchEvent* event);
    void onBandageRollerTouchEnded(eng::Node* node, TQTouchEvent* event);
    void showGauzeGuide();
    void removeGauze();
    void showClock();
    void onClockAnimationCompleted(int track);

    // ---- state, for the tests ----
    HXModalDialog* getBoneDialog() const { return m_boneDialog; }
    HXModalDialog* getBandageDialog() const { return m_bandageDialog; }
    const std::vector<TQSprite*>& getBonesLeft() const { return m_bonesLeft; }
    int getStrip() const { return m_strip; }
    int getBandageStyle() const { return m_style; }
    // Strip j's layer (1 to 4), or null once the bandage is done.
    TQLayer* getStripLayer(int j) const;
    TQSprite* getRoller() const { return m_roller; }
    eng::RenderTexture* getXray() const { return m_xray; }

protected:
    void initGame() override;
    bool pointerFor(int tool, eng::Vec2 touch, eng::Vec2& where) override;
    void moveThirdTool(TQSprite* tool, TQTouchEvent* event, eng::Vec2 touch) override;
    void moveOintment(TQSprite* tool, TQTouchEvent* event, eng::Vec2 touch) override;
    void onToolReleased(int tool) override;

private:
    void initBandage();
    void foundFracture(TQSprite* tool, TQTouchEvent* event);
    void closeCrack(TQSprite* crack, eng::Node* ointment);
    void stripDone(TQTouchEvent* event);
    void setStripWidth(int j, float width);

    TQSprite* m_cover = nullptr;
    TQSprite* m_skeletonPicture = nullptr;
    eng::RenderTexture* m_xray = nullptr;  // in the layout
    bool m_xraySound = false;
    HXModalDialog* m_boneDialog = nullptr;
    TQLayerJson* m_boneLayout = nullptr;
    std::vector<TQSprite*> m_bonesLeft;
    HXModalDialog* m_bandageDialog = nullptr;
    TQLayerJson* m_bandageLayout = nullptr;
    TQSprite* m_roller = nullptr;       // cleared when it leaves
    TQSprite* m_rollerGuide = nullptr;  // cleared when it removes itself
    std::array<TQLayer*, kStrips> m_stripLayers{};
    int m_strip = 1;
    int m_style = 0;
};
