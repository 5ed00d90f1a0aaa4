// What the two doctor games share: a patient on the screen and a tray of six tools used in any order, each
// ending grey and marked; food for the mouth, a syringe whose plunger is pushed, a needle that closes the
// wound with five stitches in a close-up dialog, and a heart monitor that reports the patient healthy only
// once the five other tools are done. When no tool is left the patient plays its happy animation and the game
// is won. Tools 3 and 4 (and the extra steps of food) are each game's own.
//
// One tool at a time: picking one freezes the others (their horizontal and vertical movement off), and a tool
// reacts only while it is enabled and not frozen. A drag the tool does not act on is refused, so a disabled
// tool is never dragged along.
//
// The story dialog opens with the scene and keeps every tool frozen and the back button off until it closes,
// by itself, by its button or by the back key, whichever comes first; its close runs once. While a close-up
// dialog is open the back key is ignored. Close-up dialogs are built on first use and kept (never removed on
// close), so the scene's pointers into them stay valid.
#pragma once

#include <array>
#include <vector>

#include "app/PBase.h"
#include "minigames/common/DoctorNodes.h"
#include "minigames/common/_dialog.h"
#include "platform/engine/base/Math.h"
#include "platform/engine/events/Touch.h"

namespace eng {
class ProgressTimer;
}
class HXModalDialog;
class TQBase;
class TQLayerJson;
class TQSprite;
class TQSkeletonAnimation;

// What differs between the doctor games in the shared steps.
struct DoctorProfile {
    const TQLayoutFile& layout;
    const DoctorNodes& nodes;
    const _dialog::Layout& story;
    float storyCloseTime;
    const TQSoundKey &storyBoy, &storyGirl;
    const TQSoundKey &doneBoy, &doneGirl;    // a tool's work done
    const TQSoundKey &happyBoy, &happyGirl;  // the patient healed
    const TQSoundKey& foodSound;
    const TQSoundKey& monitorSound;  // the monitor put on
    const TQNodeAnimation &idle, &eat, &happy;
    const char* injectionBone;
    const char* ecgBone;
    float foodShrinkDelay;  // before the food tool shrinks
    bool foodMagicAtMouth;  // else at the touch point
    bool releaseHidesPointer;
};

class DoctorScene : public PBase {
public:
    enum Tool { kToolFood = 1, kToolSyringe, kToolThird, kToolOintment, kToolNeedle, kToolMonitor };
    static constexpr int kPickedZOrder = 100;
    static constexpr int kSubDialogZOrder = 1200;
    static constexpr int kPatientEatTrack = 0;
    static constexpr int kPatientIdleTrack = 1;
    static constexpr int kPatientHappyTrack = 5;
    static constexpr int kScreenSickTrack = 0;
    static constexpr int kScreenHealthyTrack = 1;
    static constexpr int kStitches = 5;
    static constexpr float kPlungerTravel = 52;
    static constexpr eng::Vec2 kSyringeGrip{20, 30};

    // The close-up stitching dialog both games show, with its nodes.
    static const TQLayoutFile kSutureDialog;
    static const TQLayoutNode<TQSprite> kNeedle;
    static const TQLayoutNode<TQSprite> kNeedleJudge;
    static const TQLayoutNode<TQSprite> kSutureWound;
    static const std::array<TQLayoutNode<TQSprite>, kStitches> kArrows;
    static const std::array<TQLayoutNode<TQSprite>, kStitches> kSutures;

    explicit DoctorScene(const DoctorProfile& profile) : m_profile(profile) {}

    bool init() override;
    void onEnterTransitionDidFinish() override;
    void onKeyReleased(eng::KeyCode key, eng::Event* event) override;

    // ---- the tray ----
    void offOtherTools(TQSprite* tool);
    void restoreOtherTools();
    void showCorrectOfTool(TQSprite* tool);
    void judgeFinish();
    void finishToolEffect();
    void storyCloseCallBack();
    bool onToolTouchAble(eng::Node* node, TQTouchEvent* event);
    bool onToolWillMoveTo(eng::Node* node, TQTouchEvent* event);
    void onToolTouchEnded(eng::Node* node, TQTouchEvent* event);

    // ---- the syringe ----
    bool onPistonTouchAble(eng::Node* node, TQTouchEvent* event);
    bool onPistonWillMoveTo(eng::Node* node, TQTouchEvent* event);
    void onPistonTouchEnded(eng::Node*, TQTouchEvent*) {}
    void updatePiston();
    void showFingerGuide();

    // ---- the needle ----
    void initSutrueDialog();
    void showSutrueDialog();
    bool onNeedleTouchAble(eng::Node* node, TQTouchEvent* event);
    void onNeedleTouchEnded(eng::Node* node, TQTouchEvent* event);
    void judgeSutrue(float dt);
    void showSuture();
    void closeSutrueDialog();

    // ---- the monitor and the patient ----
    void onECGAnimationCompleted(int track);
    void onPatientAnimationCompleted(int track);

    // ---- state, for the tests ----
    TQSprite* getTool(int number) const { return m_tools[number - 1]; }
    TQSkeletonAnimation* getPatient() const { return m_patient; }
    TQSprite* getPlunger() const { return m_plunger; }
    eng::ProgressTimer* getFillBar() const { return m_fillBar; }
    TQSprite* getFingerGuide() const { return m_finger; }
    HXModalDialog* getSutureDialog() const { return m_sutureDialog; }
    int getStitch() const { return m_stitch; }
    int getStitchPhase() const { return m_stitchPhase; }
    bool isStoryOpen() const { return m_storyOpen; }
    bool isSubDialogOpen() const { return m_subDialogOpen; }
    const std::vector<TQSprite*>& getOpenCracks() const { return m_openCracks; }
    // Whether the tool is in the tray's rules: enabled and not frozen.
    static bool isToolFree(const TQSprite* tool);

protected:
    // ---- what each game adds ----
    // Where the pointer shows when the tool is picked (a position in the pointer's space); false for none.
    virtual bool pointerFor(int tool, eng::Vec2 touch, eng::Vec2& where);
    // The game's own steps of tools 3 and 4 on a move, and the end of food.
    virtual void moveThirdTool(TQSprite* tool, TQTouchEvent* event, eng::Vec2 touch) = 0;
    virtual void moveOintment(TQSprite* tool, TQTouchEvent* event, eng::Vec2 touch) = 0;
    virtual void onFoodEaten() {}
    virtual void onToolReleased(int) {}
    virtual void initGame() = 0;

    // ---- helpers for the games ----
    int toolNumber(const eng::Node* tool) const;
    // The tool's tip (child 100), or the tool itself when it has none.
    TQBase* tipOf(TQSprite* tool) const;
    // Sends a tool home in `duration`, then gives it back its saved z-order (and its normal picture).
    void sendHome(TQSprite* tool, float duration, bool normalPicture, std::function<void()> then = {});
    // A close-up dialog: the layout in a kept modal dialog on the scene layout, closed until shown.
    HXModalDialog* makeSubDialog(const TQLayoutFile& file, TQLayerJson*& layout);
    void showSubDialog(HXModalDialog* dialog);
    void closeSubDialog(HXModalDialog* dialog);
    void playMagic(eng::Vec2 layoutPoint);
    eng::Vec2 layoutPointOf(const eng::Node* node) const;
    eng::Vec2 touchInParent(const eng::Node* node, const TQTouchEvent* event) const;
    void pointAt(const eng::Node* node);
    void playByGender(const TQSoundKey& boy, const TQSoundKey& girl);
    // A guide that, after `delay`, three times moves by `stroke` in `duration`, hides for 0.5 s and jumps
    // back; then it removes itself and `guide` is cleared, so no later touch reaches a removed guide.
    void playGuide(TQSprite*& guide, float delay, eng::Vec2 stroke, float duration);
    void removeGuide(TQSprite*& guide);
    // The cracks still to treat: one struck from the list fades out, then the pointer moves to another.
    void strikeCrack(TQSprite* crack);
    void pointAtOpenCrack();
    // Both clips: the pet may have changed since one of them started.
    void stopBoth(const TQSoundKey& boy, const TQSoundKey& girl);

    const DoctorProfile& m_profile;
    std::array<TQSprite*, DoctorNodes::kToolCount> m_tools{};  // in the layout
    std::vector<TQSprite*> m_openCracks;                       // in the layout
    TQSkeletonAnimation* m_patient = nullptr;

private:
    void initTools();
    void initSyringe(TQSprite* syringe);
    void openStory();
    void moveFood(TQSprite* tool, TQTouchEvent* event);
    void moveSyringe(TQSprite* tool);
    void moveNeedle(TQSprite* tool, TQTouchEvent* event);
    void moveMonitor(TQSprite* tool, TQTouchEvent* event);
    void stitchDone();

    TQSprite* m_plunger = nullptr;
    eng::ProgressTimer* m_fillBar = nullptr;
    TQSprite* m_finger = nullptr;  // cleared when the guide removes itself
    _dialog* m_story = nullptr;    // while the story is open
    HXModalDialog* m_sutureDialog = nullptr;
    TQLayerJson* m_sutureLayout = nullptr;
    TQSprite* m_needle = nullptr;
    eng::Touch m_needleTouch;
    int m_stitch = 1;
    int m_stitchPhase = 0;
    bool m_storyOpen = false;
    bool m_healed = false;

protected:
    bool m_subDialogOpen = false;
};
