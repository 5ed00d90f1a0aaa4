// DeviceSide: the answers to each bridge call, the folders it uses, and installing itself on the bridge.
#include "platform/android/DeviceSide.h"

#include "platform/android/BridgeAction.h"
#include "platform/android/JavaBridge.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/base/ResetRegistry.h"
#include "platform/engine/data/FileUtils.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Scheduler.h"

namespace device {
namespace {

constexpr const char* kTag = "device";
DeviceFacts gFacts;
const eng::ResetHook kResetFacts("device facts", eng::ResetStage::Engine, [] { gFacts = {}; });

std::string folderUnderWritablePath(const std::string& sub) {
    eng::FileUtils& files = eng::FileUtils::getInstance();
    std::string path = files.getWritablePath() + sub;
    if (!path.empty() && path.back() != '/') path += '/';
    if (!files.createDirectory(path)) {
        eng::logFormat(eng::LogLevel::Warn, kTag, "cannot create %s", path.c_str());
        return "";
    }
    return path;
}

// Album names come from the game; keep them to one plain folder level.
std::string safeFolderName(const std::string& name) {
    std::string out;
    for (char c : name) {
        if (c != '/' && c != '\\') out += c;
    }
    // Checked after the separators are gone, because removing them can produce these names: "../"
    // shrinks to "..", which would lead out of the album folder.
    if (out.empty() || out == "." || out == "..") out = "album";
    return out;
}

// "16 LeaveGame" for a known action, the number alone otherwise.
std::string actionLabel(int action) {
    const char* name = bridgeActionName(action);
    return std::to_string(action) + (name ? std::string(" ") + name : "");
}

void onVoid(int action, const std::string& text) {
    // Every request is logged; the ones a device shows or sends have no effect here.
    eng::logFormat(eng::LogLevel::Info, kTag, "action %s: %s", actionLabel(action).c_str(), text.c_str());
}

std::string onString(int action, const std::string& text) {
    switch (static_cast<BridgeAction>(action)) {
        case BridgeAction::AlbumFolder:
            return folderUnderWritablePath("album/" + safeFolderName(text));
        case BridgeAction::AppVersion:
            return gFacts.appVersion;
        case BridgeAction::DeviceType:
            return gFacts.deviceType;
        case BridgeAction::TemporaryFolder:
            return folderUnderWritablePath("tmp");
        default:
            eng::logFormat(eng::LogLevel::Info, kTag, "action %s (%s) has no answer",
                           actionLabel(action).c_str(), text.c_str());
            return "";
    }
}

void onVoidCallback(int type, int id, const std::string& text) {
    eng::logFormat(eng::LogLevel::Info, kTag, "action %s from %d: %s", actionLabel(type).c_str(), id,
                   text.c_str());
    // The user dismisses the box at once; the answer arrives on the engine's thread.
    eng::Director::getInstance().getScheduler().performFunctionInMainThread(
        [type] { JavaBridge::getInstance().callNative(kBridgeClass, kNativeCallback, 0, "", type); });
}

}  // namespace

void DeviceSide::install(DeviceFacts facts) {
    gFacts = std::move(facts);
    eng::Application::setCurrentLanguage(gFacts.language);
    JavaBridge& bridge = JavaBridge::getInstance();
    bridge.registerStaticVoid(kBridgeClass, kVoidMethod, kVoidSignature, onVoid);
    bridge.registerStaticString(kBridgeClass, kStringMethod, kStringSignature, onString);
    bridge.registerStaticVoidCallback(kBridgeClass, kVoidCallbackMethod, kVoidCallbackSignature,
                                      onVoidCallback);
}

void DeviceSide::uninstall() {
    JavaBridge::getInstance().unregisterClass(kBridgeClass);
}

const DeviceFacts& DeviceSide::facts() {
    return gFacts;
}

}  // namespace device
