#include "platform/android/DeviceSide.h"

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
    eng::FileUtils& files = eng::FileUtils::instance();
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
    if (out.empty() || out == "." || out == "..") out = "album";
    return out;
}

void onVoid(int action, const std::string& text) {
    // Every request is logged; the ones a device shows or sends have no effect here.
    eng::logFormat(eng::LogLevel::Info, kTag, "action %d: %s", action, text.c_str());
}

std::string onString(int action, const std::string& text) {
    switch (action) {
        case 5:
            return folderUnderWritablePath("album/" + safeFolderName(text));
        case 18:
            return gFacts.appVersion;
        case 33:
            return gFacts.deviceType;
        case 40:
            return folderUnderWritablePath("tmp");
        default:
            eng::logFormat(eng::LogLevel::Info, kTag, "action %d (%s) has no answer", action, text.c_str());
            return "";
    }
}

void onVoidCallback(int type, int id, const std::string& text) {
    eng::logFormat(eng::LogLevel::Info, kTag, "action %d from %d: %s", type, id, text.c_str());
    // The user dismisses the box at once; the answer arrives on the engine's thread.
    eng::Director::getInstance().getScheduler().performFunctionInMainThread(
        [type] { JavaBridge::instance().callNative(kBridgeClass, kNativeCallback, 0, "", type); });
}

}  // namespace

void DeviceSide::install(DeviceFacts facts) {
    gFacts = std::move(facts);
    eng::Application::setCurrentLanguage(gFacts.language);
    JavaBridge& bridge = JavaBridge::instance();
    bridge.registerStaticVoid(kBridgeClass, kVoidMethod, kVoidSignature, onVoid);
    bridge.registerStaticString(kBridgeClass, kStringMethod, kStringSignature, onString);
    bridge.registerStaticVoidCallback(kBridgeClass, kVoidCallbackMethod, kVoidCallbackSignature,
                                      onVoidCallback);
}

void DeviceSide::uninstall() {
    JavaBridge::instance().unregisterClass(kBridgeClass);
}

const DeviceFacts& DeviceSide::facts() {
    return gFacts;
}

}  // namespace device
