/*
 * Builds a dialog from a Layout handle and funnels its ways of closing into one function. create
 * leads to init, which reads the layout file, gives initSub its turn and wires the buttons last.
 * The three click handlers and the close timer all end in closeWith, where m_closed lets only the
 * first caller through. The time-up hook runs on a timer of its own and does not pass through
 * closeWith.
 */
#include "minigames/common/_dialog.h"

#include <array>

#include "app/CommonSound.h"
#include "framework/HXModalDialog.h"
#include "kit/TQButton.h"
#include "kit/TQLayerJson1x.h"
#include "kit/TQLog.h"
#include "platform/engine/scene/Director.h"

namespace {

// The two timers have separate keys, so stopping the automatic close leaves a pending time-up call
// in place.
constexpr const char* kCloseTimerKey = "_dialog.timeCloseDialog";
constexpr const char* kTimeUpKey = "_dialog.timeUpCallBack";
// The order must match both the Button enum and the columns of kWiredButtons, because one index
// serves all three.
constexpr std::array<const char*, 3> kButtonNames{"btnClose", "btnOk", "btnCancel"};

// Per code: "btnClose", "btnOk", "btnCancel". Not a bit mask: 3 and 5 say so.
constexpr std::array<std::array<bool, 3>, 8> kWiredButtons{{
    {false, false, false},
    {true, false, false},
    {false, true, false},
    {false, false, false},
    {true, true, false},
    {false, true, false},
    {false, true, true},
    {true, true, true},
}};

}  // namespace

_dialog::Layout::Layout(const char* path, const char* owner, _baseBtn code)
    : file_(path, owner), code_(code) {
    // A code outside the table leaves every handle empty, so button() answers null for each.
    if (code < 0 || code >= int(kWiredButtons.size())) return;
    for (size_t i = 0; i < buttons_.size(); ++i) {
        // Only wired buttons get a handle: code 4 fills slots 0 and 1 and leaves slot 2 empty.
        if (kWiredButtons[size_t(code)][i]) buttons_[i].emplace(file_, kButtonNames[i]);
    }
}

const TQLayoutNode<TQButton>* _dialog::Layout::button(Button which) const {
    const auto& handle = buttons_[size_t(which)];
    return handle ? &*handle : nullptr;
}

_dialog* _dialog::create(const Layout& layout) {
    return eng::createInit<_dialog>(layout);
}

_dialog::~_dialog() = default;

bool _dialog::init(const Layout& layout) {
    // The order matters: initSub can rely on m_layout being set, and a touch priority it changes
    // is still picked up by the wiring below.
    if (!TQLayer::init() || !initJson(layout.file().path()) || !initSub()) return false;
    wireBaseButtons(layout);
    return true;
}

bool _dialog::initJson(const std::string& file) {
    // Once a layout is loaded, a later call succeeds without reading its file, and m_layoutFile
    // keeps the first path.
    if (m_layout) return true;
    TQLayerJson1x* layout = TQLayerJson1x::create(file);
    if (!layout) {
        TQ_LOG("%s: the dialog's layout cannot be read", file.c_str());
        return false;
    }
    layout->setIgnoreAnchorPointForPosition(false);
    layout->setAnchorPoint({0.5f, 0.5f});
    eng::Size window = eng::Director::getInstance().getWinSize();
    layout->setPosition(window.width / 2, window.height / 2);
    m_layout = layout;
    m_layoutFile = file;
    addChild(layout);
    return true;
}

bool _dialog::initSub() {
    return true;
}

void _dialog::wireBaseButtons(const Layout& layout) {
    using Handler = void (_dialog::*)(eng::Node*, TQTouchEvent*);
    // These pointers name virtual methods, so a subclass's override is what a click runs.
    const std::pair<Button, Handler> wiring[] = {{Button::Close, &_dialog::onBtnCloseClicked},
                                                 {Button::Ok, &_dialog::onBtnOkClicked},
                                                 {Button::Cancel, &_dialog::onBtnCancelClicked}};
    for (auto [which, handler] : wiring) {
        const TQLayoutNode<TQButton>* handle = layout.button(which);
        // A missing button is logged by the look-up; the dialog still closes by time.
        TQButton* button = handle ? handle->in(m_layout) : nullptr;
        if (!button) continue;
        // The priority first: a fixed priority given after the listener is registered would not be taken.
        button->setTouchPriority(m_touchPriority);
        button->setTouchSwallowsTouches(true);
        button->setClickAble(true);
        button->setOnClick([this, handler = handler](eng::Node* node, TQTouchEvent* event) {
            (this->*handler)(node, event);
        });
    }
}

void _dialog::setCloseCallBack(CloseCallback callback) {
    m_closeCallBack = std::move(callback);
}

// Zero, negative and NaN times all fail the n > 0 test and become 0, so -3 is stored as 0.
void _dialog::setCloseTime(float n) {
    m_closeTime = n > 0 ? n : 0;
    scheduleOnce([this](float dt) { timeCloseDialog(dt); }, m_closeTime, kCloseTimerKey);
}

void _dialog::stopTimeCloseDialog() {
    unschedule(kCloseTimerKey);
}

void _dialog::timeCloseDialog(float) {
    closeWith(false);
}

void _dialog::setTimeUpDoSomeThing(float seconds, std::function<void()> f) {
    m_timeUpFunc = std::move(f);
    scheduleOnce([this](float dt) { timeUpCallBack(dt); }, seconds, kTimeUpKey);
}

void _dialog::timeUpCallBack(float) {
    if (m_timeUpFunc) m_timeUpFunc();
}

void _dialog::setAllChildOffset(float dx, float dy) {
    // Only direct children move. A nested node already travels with its parent, so with dx 10 it
    // would otherwise shift by 20.
    for (int i = 0; i < m_layout->getSubNodeCount(); ++i) {
        eng::Node* node = m_layout->getSubNodeByIndex(i);
        if (node && node->getParent() == m_layout) node->setPosition(node->getPosition() + eng::Vec2(dx, dy));
    }
}

void _dialog::onBtnCloseClicked(eng::Node*, TQTouchEvent*) {
    closeWith(false);
}

void _dialog::onBtnOkClicked(eng::Node*, TQTouchEvent*) {
    closeWith(true);
}

void _dialog::onBtnCancelClicked(eng::Node*, TQTouchEvent*) {
    closeWith(false);
}

void _dialog::closeWith(bool ok) {
    if (m_closed) return;
    // Set before the callback runs, so a callback that triggers another close returns at the check
    // above.
    m_closed = true;
    eng::RefPtr<_dialog> keep(this);  // the callback may remove the dialog
    stopTimeCloseDialog();
    if (m_closeCallBack) m_closeCallBack(this, ok, nullptr);
    // The parent is looked up after the callback; if that detached the dialog, the cast gives null
    // and the log branch runs.
    if (auto* modal = dynamic_cast<HXModalDialog*>(getParent())) {
        modal->close(-1);
    } else {
        TQ_LOG("%s: the dialog is not inside a modal dialog; nothing to close", m_layoutFile.c_str());
    }
    Common::sound.play(Common::kClose);
}
