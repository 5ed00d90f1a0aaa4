// The bridge to the platform side and the services built on it.
#include <string>

#include "kit/TQLog.h"
#include "kit/TQUtils.h"
#include "kit/TQUtilsState.h"
#include "kit/TQUtilsTimer.h"
#include "platform/android/JavaBridge.h"
#include "platform/engine/base/ResetRegistry.h"
#include "platform/engine/events/EventDispatcher.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Scheduler.h"

namespace tq::detail {

// Sends numbered actions with one text argument to the platform side and takes its results back.
// The services join their arguments into a delimited string and hand it to the `callaction_`
// methods. Results enter through `onPlatformResult`, which deals with texture purges and custom
// events at once, lets `handleActionCallback` consume the leave and sound results, and otherwise
// parks the result and starts the timer if a callback is waiting. The pending result, the callback
// and the device caches share one state object, built on first use.
UtilsState& state() {
    static UtilsState s;
    return s;
}

}  // namespace tq::detail

using device::BridgeAction;
using tq::detail::state;

namespace {

std::string textOrEmpty(const char* text) {
    // A `std::string` must not be built from a null pointer, so null is turned into an empty text
    // here.
    return text ? text : "";
}

std::string ratingText(const char* title, const char* message, const char* storeAddress, bool flag) {
    // The flag travels as a digit in the fourth field: ("Rate", "Like it?", "x", true) becomes
    // "Rate,Like it?,x,1".
    return textOrEmpty(title) + "," + textOrEmpty(message) + "," + textOrEmpty(storeAddress) + "," +
           (flag ? "1" : "0");
}

}  // namespace

void TQUtils::registerNatives() {
    device::JavaBridge::getInstance().registerNative(device::kBridgeClass, device::kNativeCallback,
                                                     onPlatformResult);
}

void TQUtils::callaction_void(int action, const char* text) {
    device::JavaBridge::getInstance().callStaticVoid(device::kBridgeClass, device::kVoidMethod,
                                                     device::kVoidSignature, action, textOrEmpty(text));
}

std::string TQUtils::callaction_retstr(int action, const char* text) {
    auto answer = device::JavaBridge::getInstance().callStaticString(
        device::kBridgeClass, device::kStringMethod, device::kStringSignature, action, textOrEmpty(text));
    // A missing answer and an empty one look the same to the caller.
    return answer.value_or("");
}

void TQUtils::callaction_void_callback(int type, int id, const char* text, ActionCallback callback) {
    // The native entry has to be registered before the call, or the platform side would have
    // nothing to answer to.
    registerNatives();
    // The type and callback are stored before the call, so a result that arrives during it already
    // finds them. There is one slot: a new request replaces the callback of an earlier one.
    state().callbackType = type;
    state().callback = std::move(callback);
    device::JavaBridge::getInstance().callStaticVoidCallback(
        device::kBridgeClass, device::kVoidCallbackMethod, device::kVoidCallbackSignature, type, id,
        textOrEmpty(text));
}

bool TQUtils::handleActionCallback() {
    // Reads the action from the pending result, so `onPlatformResult` must fill that in before
    // calling this.
    switch (static_cast<BridgeAction>(state().pending.action)) {
        case BridgeAction::LeaveGame:
            eng::Director::getInstance().end();
            return true;
        case BridgeAction::PauseSound:
            pauseGameSound();
            return true;
        case BridgeAction::AlsoResumeSound:
        case BridgeAction::ResumeSound:
            resumeGameSound();
            return true;
        default:
            return false;
    }
}

void TQUtils::clearActionCallback() {
    // Only the callback is dropped; the last type and a pending result stay as they are.
    state().callback = nullptr;
}

int TQUtils::getLastActionCallbackType() {
    return state().callbackType;
}

void TQUtils::onPlatformResult(int code, const std::string& text, int action) {
    // Tested before the action, so a purge ignores the action and text and leaves a pending result
    // untouched.
    if (code == device::kPurgeTexturesCode) {
        eng::Director::getInstance().purgeUnusedTextures();
        return;
    }
    if (action == device::toInt(BridgeAction::CustomEvent)) {
        // The text is split at its first comma, so the value may hold more of them: "score,1,2"
        // dispatches "score" with "1,2". A text with no comma, or with nothing before it, is
        // dropped.
        size_t comma = text.find(',');
        if (comma != std::string::npos && comma > 0) {
            std::string value = text.substr(comma + 1);
            // Listeners get a pointer to a local string, which is gone once this block ends; they
            // must copy what they keep.
            eng::Director::getInstance().getEventDispatcher().dispatchCustomEvent(text.substr(0, comma),
                                                                                  &value);
        }
        return;
    }
    tq::detail::UtilsState& s = state();
    // A later result before the next frame replaces the earlier one; the callback sees only the last.
    s.pending = {true, code, action, text};
    // A result consumed here never reaches the waiting callback, which stays registered for a
    // later one.
    if (handleActionCallback()) {
        s.pending = {};
        return;
    }
    if (!s.callback) {
        s.pending = {};
        return;
    }
    // A timer already started will find the newest pending result, so it isn't started again.
    if (!s.timerStarted) TQUtilsTimer::getInstance()->start();
}

void TQUtils::showMessage(const char* text) {
    // The null callback also clears one still waiting from an earlier request.
    callaction_void_callback(BridgeAction::ShowMessage, -1, text, nullptr);
}

void TQUtils::showMessage(const char* title, const char* text) {
    if (!title) {
        showMessage(text);
        return;
    }
    std::string joined = std::string(title) + "|" + textOrEmpty(text);
    callaction_void_callback(BridgeAction::ShowMessage, -1, joined.c_str(), nullptr);
}

void TQUtils::sharePhoto(const char* imagePath, const char* text, const char* appId) {
    facebookUploadPhoto(imagePath, text, appId);
}

void TQUtils::facebookUploadPhoto(const char* imagePath, const char* text, const char* appId) {
    // The app id goes first in the joined text, unlike in the parameter order.
    std::string joined = textOrEmpty(appId) + "|" + textOrEmpty(imagePath) + "|" + textOrEmpty(text);
    callaction_void(BridgeAction::SharePhoto, joined.c_str());
}

void TQUtils::checkRatingOnStartup(const char* title, const char* message, const char* storeAddress,
                                   bool flag) {
    callaction_void(BridgeAction::CheckRating, ratingText(title, message, storeAddress, flag).c_str());
}

void TQUtils::promptForRating(const char* title, const char* message, const char* storeAddress, bool flag) {
    callaction_void(BridgeAction::PromptRating, ratingText(title, message, storeAddress, flag).c_str());
    umengEvent0("initiativeRate");
}

void TQUtils::umengEvent(const char* name, std::initializer_list<const char*> values) {
    std::string joined = textOrEmpty(name);
    for (const char* v : values) {
        if (!v) break;  // the values end at the first null, as the variadic form did
        // The comma goes before each value, so ("buy", {"hat", "2"}) gives "buy,hat,2" and a name
        // without values stands alone.
        joined.append(",").append(v);
    }
    callaction_void(BridgeAction::AnalyticsEvent, joined.c_str());
}

void TQUtils::umengEvent0(const char* name) {
    umengEvent(name, {});
}

void TQUtils::umengEvent1(const char* name, const char* value) {
    umengEvent(name, {value});
}

void TQUtils::showForParentDialog(const char* first, const char* second) {
    std::string joined = textOrEmpty(first) + "|" + textOrEmpty(second);
    callaction_void(BridgeAction::ParentsPage, joined.c_str());
}

std::string TQUtils::getDeviceType() {
    // Asked once and then kept, except that an empty answer is asked for again on the next call.
    if (state().deviceType.empty()) state().deviceType = callaction_retstr(BridgeAction::DeviceType, "");
    return state().deviceType;
}

bool TQUtils::isSmallScreen() {
    return startWith(getDeviceType(), "iPhone");
}

bool TQUtils::isIosLowPerformanceDevice() {
    if (state().lowPerformance == -1) {
        std::string type = getDeviceType();
        // The match is exact, so "iPhone5" does not count though `isSmallScreen` accepts it. The
        // result replaces the -1 that means undecided, and holds until the state is reset.
        state().lowPerformance = (type == "iPad1" || type == "iPhone") ? 1 : 0;
    }
    return state().lowPerformance == 1;
}

std::string TQUtils::getTemporaryFolderPath() {
    return callaction_retstr(BridgeAction::TemporaryFolder, "");
}

void TQUtils::onAppResume(bool) {}

void TQUtils::delayExecute(float delay, std::function<void(float)> callback) {
    TQUtilsTimer::delayExecute(delay, std::move(callback));
}

namespace {
const eng::ResetHook kResetUtils("kit utilities", eng::ResetStage::Game, TQUtils::resetForTests);
}  // namespace

void TQUtils::resetForTests() {
    // The timer's scheduled work is cancelled before the state is cleared, so none of it runs
    // later against the fresh state.
    eng::Director::getInstance().getScheduler().unscheduleAllForTarget(TQUtilsTimer::getInstance());
    releaseLastScreenShot();
    s_isCaptureScreen = s_isCaptureScreenFrameSize = false;
    s_isCaptureScreenOffset = {};
    state() = {};
}
