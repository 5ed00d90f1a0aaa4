// A layer of kit buttons with one click callback, a music on/off button, and the platform's back and menu
// keys.
//
// The music button (tag 3102) flips both mute switches together and shows the saved state whenever the
// toolbar enters. The back key presses the toolbar's back button (tag 3103, else 3105, else 3104) and then
// runs the back-key callback; the menu key sends platform action 16. Every toolbar on screen hears every key,
// front to back, so one press is made to act once by a time shared by all toolbars: a key is taken only when
// more than 800 ms have passed since the last press of it that was taken, and the toolbar in front takes it.
// Keys are heard only while the toolbar is visible in all its parents.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "kit/TQHandles.h"
#include "kit/TQLayer.h"
#include "platform/engine/events/Event.h"

class TQButton;

class HXToolbar : public TQLayer {
public:
    using ClickCallback = std::function<void(eng::Node*, TQTouchEvent*)>;
    using BackKeyCallback = std::function<void()>;

    static constexpr int kMusicButtonTag = 3102;
    // The buttons the back key presses, in order of preference.
    static constexpr int kBackButtonTag = 3103;
    static constexpr int kHomeButtonTag = 3105;
    static constexpr int kCloseButtonTag = 3104;
    static constexpr int64_t kKeyIntervalMs = 800;
    static const TQFile kDefaultMusicOnFile;
    static const TQFile kDefaultMusicOffFile;

    static HXToolbar* create(ClickCallback callback);
    // An empty toolbar whose only job is the back key.
    static HXToolbar* createBackKey(BackKeyCallback callback);

    virtual void onMenuButtonClick(eng::Node* node, TQTouchEvent* event);
    using TQLayer::init;  // the plain layer initialiser stays callable beside this one
    virtual bool init(ClickCallback callback);
    virtual void onKeyReleased(eng::KeyCode key, eng::Event* event);
    void onEnter() override;

    // The suffixes name the pressed picture (see TQBase::setSelectedSpriteSuffix); null when the image is
    // missing.
    TQButton* addButton(const std::string& image, float x, float y, int tag, float scale = 1,
                        const std::string& suffix = "", const std::string& extra = "", int zOrder = 0,
                        int touchPriority = 0);
    TQButton* getButtonByTag(int tag) const;

    void setMusicButtonFile(const std::string& onImage, const std::string& offImage);
    void musicButtonStatus();
    void resetMusicButtonStatus() { musicButtonStatus(); }

    // The back key presses the back button even while the button itself is hidden.
    void setInvisibleBackKey(bool invisible) { m_invisibleBackKey = invisible; }
    static void setBackKeyEnabled(bool enabled) { s_backKeyEnabled = enabled; }
    static bool isBackKeyEnabled() { return s_backKeyEnabled; }
    void setOnBackKey(BackKeyCallback callback) { m_onBackKey = std::move(callback); }

    // Back to the state at start: keys enabled, no press remembered. Tests call it between cases.
    static void resetForTests();

protected:
    bool m_invisibleBackKey = false;

private:
    void backKeyReleased();
    void menuKeyReleased();

    static bool s_backKeyEnabled;
    static int64_t s_keyBackClickedTime;
    static int64_t s_keyMenuClickedTime;

    std::string m_musicOnFile, m_musicOffFile;
    ClickCallback m_onClick;
    BackKeyCallback m_onBackKey;
};
