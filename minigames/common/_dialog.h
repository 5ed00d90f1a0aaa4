// The layer behind every story, result and time-up dialog of the mini-games: a layout file centred on the
// window, the standard buttons "btnClose", "btnOk" and "btnCancel" wired by a code, an optional automatic
// close and a time-up hook. It is always the content of a framework modal dialog, which it asks to close.
//
// The usual use: create it, set the close callback, wrap it (HXModalDialog::create(dialog, true)), add the
// wrapper to the scene, show it with animation type 2, and for a story dialog setCloseTime(5). The layout
// file and its code are declared once, as a _dialog::Layout handle, which also registers the file and the
// buttons that code wires with the asset checker.
//
// Closing. A button, or the automatic close, runs the close callback with (dialog, ok, none), ok only for
// "btnOk", then asks the wrapper to close with the type of its show and plays "Common:close"; the callback
// runs before the wrapper starts closing. A dialog closes once: a button cancels the automatic close, and
// whatever comes after the first close is ignored. The dialog stays alive for the whole of its own close, so
// the callback may remove it. A standard button that the code wires but the layout lacks is logged and left
// out, and the dialog can still close by time.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "kit/TQHandles.h"
#include "kit/TQLayer.h"

class TQLayerJson;

class _dialog : public TQLayer {
public:
    // Which of "btnClose", "btnOk", "btnCancel" a code from 0 to 7 wires: 0 and 3 none, 1 close, 2 and 5 ok,
    // 4 close and ok, 6 ok and cancel, 7 all three. Other codes wire nothing. The mini-games all use 1.
    using _baseBtn = int;
    enum class Button { Close, Ok, Cancel };
    static constexpr int kTouchPriority = -10000;

    using CloseCallback = std::function<void(eng::Node* dialog, bool ok, void* userData)>;

    // A dialog layout file with the code it is shown with, declared at namespace scope (or as a static
    // member) by the game that shows it, like any handle: the buttons the code wires are handles too.
    class Layout {
    public:
        Layout(const char* path, const char* owner, _baseBtn code);
        const TQLayoutFile& file() const { return file_; }
        _baseBtn code() const { return code_; }
        // The button's handle when the code wires it; null otherwise.
        const TQLayoutNode<TQButton>* button(Button which) const;

    private:
        TQLayoutFile file_;
        _baseBtn code_;
        std::array<std::optional<TQLayoutNode<TQButton>>, 3> buttons_;  // "btnClose", "btnOk", "btnCancel"
    };

    // Null when the layout cannot be read or a subclass's initSub fails.
    static _dialog* create(const Layout& layout);

    ~_dialog() override;

    using TQLayer::init;
    virtual bool init(const Layout& layout);
    // Hook for subclasses that fill the layout; true to go on.
    virtual bool initSub();
    virtual void setCloseCallBack(CloseCallback callback);
    // Closes the dialog by itself after n seconds (a negative n counts as 0, which is the next frame).
    virtual void setCloseTime(float n);
    virtual void timeCloseDialog(float dt);
    virtual void stopTimeCloseDialog();
    // Runs f once, after `seconds`. Closing does not cancel it; it goes with the dialog when the wrapper
    // removes it.
    virtual void setTimeUpDoSomeThing(float seconds, std::function<void()> f);
    // Moves every top-level node of the layout.
    virtual void setAllChildOffset(float dx, float dy);
    virtual void onBtnCloseClicked(eng::Node* node, TQTouchEvent* event);
    virtual void onBtnOkClicked(eng::Node* node, TQTouchEvent* event);
    virtual void onBtnCancelClicked(eng::Node* node, TQTouchEvent* event);
    virtual void timeUpCallBack(float dt);

    // Reads the layout once and centres it on the window.
    bool initJson(const std::string& file);
    TQLayerJson* getLayout() const { return m_layout; }
    const std::string& getLayoutFile() const { return m_layoutFile; }
    float getCloseTime() const { return m_closeTime; }
    bool isClosed() const { return m_closed; }

protected:
    TQLayerJson* m_layout = nullptr;  // a child
    std::string m_layoutFile;
    int m_touchPriority = kTouchPriority;
    CloseCallback m_closeCallBack;
    std::function<void()> m_timeUpFunc;
    float m_closeTime = 0;

private:
    void wireBaseButtons(const Layout& layout);
    void closeWith(bool ok);

    bool m_closed = false;
};
