// The title scene: the title figure plays its intro, then idles while the child is greeted, the start button
// appears and happy voices come every few seconds until the scene is left. A toolbar offers the page for
// parents, the information dialog and the music switch; the back key asks the platform to leave the game.
//
// The start button shows only once the intro has ended, and the greeting runs once, whatever other
// animations complete. A title figure or intro animation missing from the layout would leave the start button
// hidden for ever, so then the greeting starts as soon as the scene runs.
#pragma once

#include "app/PBase.h"
#include "kit/TQHandles.h"

class HXToolbar;
class TQButton;
class TQSkeletonAnimation;

class Welcome : public PBase {
public:
    // The layout, its title figure with the intro and idle animations, and the start button.
    static const TQLayoutFile kLayout;
    static const TQLayoutNode<TQSkeletonAnimation> kTitle;
    static const TQLayoutNode<TQButton> kStartButton;
    static const TQNodeAnimation kIntroAnimation;
    static const TQNodeAnimation kIdleAnimation;
    static constexpr int kTagParents = 131;
    static constexpr int kTagInfo = 126;
    // The tag of the action that brings the next happy voice.
    static constexpr int kHappyVoiceActionTag = 7301;
    static constexpr float kFirstHappyVoiceDelay = 3.5f;

    static eng::Scene* createScene(void* parameter);
    // Starts the background preload of the layout; the loading scene waits for it.
    static bool asyncLoadSceneResource();

    GameNumber getGameNumber() override { return GameNumber::Welcome; }
    bool init() override;
    void initSceneJson(const char* path) override;
    void onEnterTransitionDidFinish() override;

    void initToolbar();
    void onToolbarClick(eng::Node* node, TQTouchEvent* event);
    void aniListener(int track, int loopCount);
    void addListenerToStartButton();
    void happyVoice();

    HXToolbar* getToolbar() const { return m_toolbar; }
    TQSkeletonAnimation* getTitleAnimation() const { return m_ani; }
    TQButton* getStartButton() const { return m_start; }

private:
    // What the end of the intro starts: the idle loop, the greetings, the start button and the happy voices.
    void greet(int track);
    void scheduleHappyVoice(float delay);

    HXToolbar* m_toolbar = nullptr;        // a child of the layer
    TQSkeletonAnimation* m_ani = nullptr;  // in the layout
    TQButton* m_start = nullptr;           // in the layout
    bool m_greeted = false;
};
