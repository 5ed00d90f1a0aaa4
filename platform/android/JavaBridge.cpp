// JavaBridge: the registries of static methods and native functions, and the calls through them.
#include "platform/android/JavaBridge.h"

#include "platform/engine/base/ResetRegistry.h"

namespace device {

// Created on first use, so code that runs during static initialisation can already reach it.
JavaBridge& JavaBridge::getInstance() {
    static JavaBridge bridge;
    return bridge;
}

// The signature is part of the key, so overloads are separate entries, while registering the same
// three texts again replaces the former function. An empty function can be stored, but calls treat
// it as missing.
void JavaBridge::registerStaticVoid(const std::string& cls, const std::string& name, const std::string& sig,
                                    VoidMethod fn) {
    voids_[{cls, name, sig}] = std::move(fn);
}

void JavaBridge::registerStaticString(const std::string& cls, const std::string& name, const std::string& sig,
                                      StringMethod fn) {
    strings_[{cls, name, sig}] = std::move(fn);
}

void JavaBridge::registerStaticVoidCallback(const std::string& cls, const std::string& name,
                                            const std::string& sig, VoidCallbackMethod fn) {
    voidCallbacks_[{cls, name, sig}] = std::move(fn);
}

namespace {
// The bridge is fetched only when the hook runs, not when this object is constructed.
const eng::ResetHook kResetBridge("bridge", eng::ResetStage::Engine,
                                  [] { JavaBridge::getInstance().unregisterAll(); });
}  // namespace

void JavaBridge::unregisterAll() {
    voids_.clear();
    strings_.clear();
    voidCallbacks_.clear();
    natives_.clear();
}

// The native callbacks stay, since they belong to the core: after DeviceSide::uninstall, a new
// install can still reach them.
void JavaBridge::unregisterClass(const std::string& cls) {
    auto drop = [&](auto& table) {
        // Only the class part of the key is compared, so every name and signature under it goes.
        std::erase_if(table, [&](const auto& e) { return std::get<0>(e.first) == cls; });
    };
    drop(voids_);
    drop(strings_);
    drop(voidCallbacks_);
}

bool JavaBridge::callStaticVoid(const std::string& cls, const std::string& name, const std::string& sig,
                                int action, const std::string& text) const {
    auto it = voids_.find({cls, name, sig});
    if (it == voids_.end() || !it->second) return false;
    VoidMethod fn = it->second;  // the method may re-register itself
    fn(action, text);
    return true;
}

// Nullopt means that no method ran. An empty text is a real answer, such as DeviceSide gives for
// an action it does not handle.
std::optional<std::string> JavaBridge::callStaticString(const std::string& cls, const std::string& name,
                                                        const std::string& sig, int action,
                                                        const std::string& text) const {
    auto it = strings_.find({cls, name, sig});
    if (it == strings_.end() || !it->second) return std::nullopt;
    // Calling a copy keeps the function alive even if it removes or replaces its own table entry
    // while running.
    StringMethod fn = it->second;
    return fn(action, text);
}

// True says only that the method ran. The result may come later through callNative, as DeviceSide
// does by posting it to the scheduler.
bool JavaBridge::callStaticVoidCallback(const std::string& cls, const std::string& name,
                                        const std::string& sig, int type, int id,
                                        const std::string& text) const {
    auto it = voidCallbacks_.find({cls, name, sig});
    if (it == voidCallbacks_.end() || !it->second) return false;
    VoidCallbackMethod fn = it->second;
    fn(type, id, text);
    return true;
}

void JavaBridge::registerNative(const std::string& cls, const std::string& name, NativeCallback fn) {
    natives_[{cls, name}] = std::move(fn);
}

// The action comes last here, unlike in the static calls. DeviceSide answers ShowMessage with code
// 0 and action 7, which tells the core which request is being answered.
bool JavaBridge::callNative(const std::string& cls, const std::string& name, int code,
                            const std::string& text, int action) const {
    auto it = natives_.find({cls, name});
    if (it == natives_.end() || !it->second) return false;
    NativeCallback fn = it->second;
    fn(code, text, action);
    return true;
}

}  // namespace device
