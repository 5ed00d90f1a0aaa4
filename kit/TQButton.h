// The kit's button: an image view that keeps its size, with a click animation, an idle animation repeated for
// as long as it runs, a click sound and an optional title label.
//
// The scale the animations work around is the one the button has when its enter transition finishes. With the
// bounce click animation a click that arrives while the bounce still runs is dropped. With the press
// animation the button squashes while the finger is on it, springs back when the finger leaves or lifts, and
// is made movable only to follow the finger: it never moves. The title sits in the protected node, centred on
// the button, above its picture.
#pragma once

#include <string>

#include "kit/TQSpriteImageView.h"

namespace eng {
class Label;
}

class TQButton : public TQSpriteImageView {
public:
    enum ClickAniType : int { ClickAniNone = 0, ClickAniBounce = 1, ClickAniPress = 2 };
    enum NormalAniType : int {
        NormalAniNone = 0,
        NormalAniPulse = 1,
        NormalAniBreathe = 2,
        NormalAniWobble = 3
    };

    static constexpr int kTagClickBounce = 6387;
    static constexpr int kTagIdle = 6388;
    static constexpr int kTagJump = 6389;
    static constexpr int kTagPressSquash = 6390;
    static constexpr int kTagReleaseBounce = 6391;

    static TQButton* create();
    static TQButton* create(const std::string& file);
    TQButton();

    // Class-wide settings new buttons start with.
    static void setDefaultClickAniType(ClickAniType type) { defaultClickAniType = type; }
    static void setDefaultNormalAniType(NormalAniType type) { defaultNormalAniType = type; }
    static void setDefaultClickSoundName(const std::string& name) { defaultClickSoundName() = name; }

    // ---- touch hooks ----
    bool doEventTouchAble(eng::Node* node, TQTouchEvent* event) override;
    void doEventClick(eng::Node* node, TQTouchEvent* event) override;
    // With the press animation the callback still hears of every move, but the button stays where it is.
    bool doEventWillMoveTo(eng::Node* node, TQTouchEvent* event) override;
    void doEventTouchEnded(eng::Node* node, TQTouchEvent* event) override;

    virtual ClickAniType getClickAniType() const { return clickAniType_; }
    virtual NormalAniType getNormalAniType() const { return normalAniType_; }
    virtual const std::string& getClickSoundName() const { return clickSoundName_; }
    virtual void setClickSoundName(const std::string& name) { clickSoundName_ = name; }
    void setClickAniType(ClickAniType type) { clickAniType_ = type; }
    // Replays the idle animation at once when the button is running.
    void setNormalAniType(NormalAniType type);

    void onEnterTransitionDidFinish() override;
    void playNormalAni();
    // False (nothing started) while the bounce still runs.
    bool playClickAniScale();
    void playJumpAni();

    // ---- title ----
    // Shown only while the text is not empty.
    void setTitle(const std::string& text);
    // These two create the title; they do nothing when it exists.
    void setTitle(const std::string& text, const std::string& fontFile, float size,
                  const eng::Color3B& color);
    void setTitleSystemFont(const std::string& text, const std::string& fontName, float size,
                            const eng::Color3B& color);
    void setTitleFont(const std::string& fontFile);
    void setTitleColor(const eng::Color3B& color);
    void setTitleFontSize(float size);
    eng::Label* getTitleControl() const { return title_; }

protected:
    TQSpriteImageView* createEmptyCopy() const override;

private:
    static std::string& defaultClickSoundName();
    static ClickAniType defaultClickAniType;
    static NormalAniType defaultNormalAniType;

    void press();
    // Places a new title and shows it in the protected node.
    void attachTitle(eng::Label* label);

    ClickAniType clickAniType_;
    NormalAniType normalAniType_;
    std::string clickSoundName_;
    eng::Label* title_ = nullptr;  // a child of the protected node
    bool pressed_ = false;
};
