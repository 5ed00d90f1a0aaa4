// RecordingPlatform: installing on the bridge, recording calls and answering from its table.
#include "tests/support/RecordingPlatform.h"

#include "platform/android/JavaBridge.h"

namespace mivel::test {

// Stands in for the platform side of the Java bridge by registering three handlers under one class
// name, for void, string and callback calls. Each handler appends to the same list, so calls of
// different kinds keep their order of arrival, and string calls are also looked up in the answer
// table. Results for the core travel the other way, through deliver, which adds nothing to the
// list.
RecordingPlatform::RecordingPlatform() {
    using device::JavaBridge;
    JavaBridge& bridge = JavaBridge::getInstance();
    // Handlers of an earlier owner go first, so none of them stays beside the three registered
    // below.
    bridge.unregisterClass(device::kBridgeClass);
    bridge.registerStaticVoid(device::kBridgeClass, device::kVoidMethod, device::kVoidSignature,
                              [this](int action, const std::string& text) {
                                  calls_.push_back({BridgeCall::Kind::Void, action, 0, text});
                              });
    bridge.registerStaticString(device::kBridgeClass, device::kStringMethod, device::kStringSignature,
                                [this](int action, const std::string& text) {
                                    // Recorded before the lookup, so a call with no answer set
                                    // still shows in the list; it gets an empty string.
                                    calls_.push_back({BridgeCall::Kind::String, action, 0, text});
                                    auto it = answers_.find(action);
                                    return it == answers_.end() ? std::string() : it->second;
                                });
    bridge.registerStaticVoidCallback(device::kBridgeClass, device::kVoidCallbackMethod,
                                      device::kVoidCallbackSignature,
                                      [this](int type, int id, const std::string& text) {
                                          calls_.push_back({BridgeCall::Kind::VoidCallback, type, id, text});
                                      });
}

RecordingPlatform::~RecordingPlatform() {
    // The handlers captured this object, so they must go before its list and table do.
    device::JavaBridge::getInstance().unregisterClass(device::kBridgeClass);
}

std::vector<BridgeCall> RecordingPlatform::callsOf(int action) const {
    std::vector<BridgeCall> out;
    for (const BridgeCall& c : calls_) {
        if (c.action == action) out.push_back(c);
    }
    return out;
}

bool RecordingPlatform::deliver(int code, const std::string& text, int action) {
    return device::JavaBridge::getInstance().callNative(device::kBridgeClass, device::kNativeCallback, code,
                                                        text, action);
}

}  // namespace mivel::test
