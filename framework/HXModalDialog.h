// A modal layer that shows any kit node over a darkening mask, with show and close animations, and closes on
// the platform's back key or, when asked, on a tap outside the node.
//
// While the dialog is visible it takes every touch outside its content, so nothing under it can be touched;
// a touch inside the content belongs to the content, and when the content does not take it (it is disabled
// while closing) the dialog swallows it without treating it as a tap outside. The content is disabled from
// creation until the first show and again from the start of every close, which is how a second close, and
// the back key during a close, are told apart and ignored. The back key and a tap outside both go through
// invokeOrClose: a close or back button in the content (tag 3103, else 3104) with a click handler gets the
// click, so its sound and side effects happen; otherwise the dialog closes itself.
//
// Animation types 1 (bounce) and 2 (grow) animate the content; any other type shows the content at once at
// its own scale and opacity, and hides it at once on close. A close hides the dialog after 0.6 s and, for a
// dialog made to be removed, removes it after 0.7 s; a show while the dialog is still visible is ignored.
#pragma once

#include <cstdint>
#include <functional>

#include "kit/TQLayer.h"

namespace eng {
class LayerColor;
}
class HXToolbar;

enum class HXModalDialogAnimationType { None = 0, Bounce = 1, Grow = 2 };

class HXModalDialog : public TQLayer {
public:
    using DialogCallback = std::function<void(HXModalDialog*)>;

    // Tags of the content's buttons that the back key and a tap outside press, in order of preference.
    static constexpr int kBackButtonTag = 3103;
    static constexpr int kCloseButtonTag = 3104;

    // Null when the content is null.
    static HXModalDialog* create(TQBase* content, bool removeOnClose);

    virtual void doEventClosed();
    virtual void invokeOrClose();
    virtual void doCloseHide();
    virtual void doShowAnimation(int type);
    virtual void doCloseAnimation(int type);
    virtual void onDialogShown();
    virtual void doShowMaskLayer();
    virtual void doHideMaskLayer();
    using TQLayer::init;  // the plain layer initialiser stays callable beside this one
    virtual bool init(TQBase* content, bool removeOnClose);
    bool touchBegan(eng::Touch* touch, eng::Event* event) override;
    void show(HXModalDialogAnimationType type) { show(int(type)); }
    virtual void show(int type);
    // -1 closes with the type of the last show.
    virtual void close(int type = -1);

    bool isShowing() const { return isVisible(); }
    bool isShown() const { return isVisible() && m_shown; }
    eng::Node* getContentNode() const { return m_content ? m_content->nodeInstance() : nullptr; }
    TQBase* getContent() const { return m_content; }
    eng::LayerColor* getMaskLayer() const { return m_mask; }

    void setOnClickOutside(NodeEventCallback callback) { m_onClickOutside = std::move(callback); }
    // Off by default: a tap outside only runs the click-outside callback.
    void setClickOutsideClose(bool close) { m_clickOutsideClose = close; }
    bool isClickOutsideClose() const { return m_clickOutsideClose; }
    void setKeyEscapeClose(bool close);
    void setMaskOpacity(uint8_t opacity) { m_maskOpacity = opacity; }
    void setMaskDuration(float seconds) { m_maskDuration = seconds; }
    void setOnDialogShown(DialogCallback callback) { m_onDialogShown = std::move(callback); }
    void setOnDialogClose(DialogCallback callback) { m_onDialogClose = std::move(callback); }

    // A tap outside the content.
    void doEventClick(eng::Node* node, TQTouchEvent* event) override;

private:
    // Covers the whole window, whatever the dialog's own placement.
    void fitMaskToWindow();

    TQBase* m_content = nullptr;        // a child of the dialog
    eng::LayerColor* m_mask = nullptr;  // a child of the dialog
    uint8_t m_maskOpacity = 150;
    float m_maskDuration = 0.5f;
    bool m_shown = false;
    bool m_removeOnClose = false;
    HXToolbar* m_backKey = nullptr;  // a child of the dialog while set
    int m_showType = 0;
    bool m_clickOutsideClose = false;
    DialogCallback m_onDialogShown, m_onDialogClose;
    NodeEventCallback m_onClickOutside;
};
