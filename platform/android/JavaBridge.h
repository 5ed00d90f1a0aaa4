// The boundary between the native core and the platform side, shaped like the Java native interface: the core
// looks static methods up by class, name and signature on every call, and the platform side reaches the core
// through native functions the core registers.
//
// On a device the platform side is Java. Here a C++ implementation registers itself in its place
// (DeviceSide), and tests register recording stand-ins. A method that nobody registered is "missing": the
// call reports it and the caller behaves as on a device whose platform side lacks the method.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <tuple>

namespace device {

class JavaBridge {
public:
    using VoidMethod = std::function<void(int action, const std::string& text)>;
    using StringMethod = std::function<std::string(int action, const std::string& text)>;
    using VoidCallbackMethod = std::function<void(int type, int id, const std::string& text)>;
    using NativeCallback = std::function<void(int code, const std::string& text, int action)>;

    static JavaBridge& getInstance();

    void registerStaticVoid(const std::string& cls, const std::string& name, const std::string& sig,
                            VoidMethod fn);
    void registerStaticString(const std::string& cls, const std::string& name, const std::string& sig,
                              StringMethod fn);
    void registerStaticVoidCallback(const std::string& cls, const std::string& name, const std::string& sig,
                                    VoidCallbackMethod fn);
    // Drops every static method of the class, as if the platform side had none.
    void unregisterClass(const std::string& cls);
    // Drops every method and every native callback, as before anything registered.
    void unregisterAll();

    // False when the method is missing.
    bool callStaticVoid(const std::string& cls, const std::string& name, const std::string& sig, int action,
                        const std::string& text) const;
    // Nullopt when the method is missing.
    std::optional<std::string> callStaticString(const std::string& cls, const std::string& name,
                                                const std::string& sig, int action,
                                                const std::string& text) const;
    bool callStaticVoidCallback(const std::string& cls, const std::string& name, const std::string& sig,
                                int type, int id, const std::string& text) const;

    // The core's exported functions the platform side calls.
    void registerNative(const std::string& cls, const std::string& name, NativeCallback fn);
    // False when the core registered no such function.
    bool callNative(const std::string& cls, const std::string& name, int code, const std::string& text,
                    int action) const;

private:
    JavaBridge() = default;
    using Key = std::tuple<std::string, std::string, std::string>;
    std::map<Key, VoidMethod> voids_;
    std::map<Key, StringMethod> strings_;
    std::map<Key, VoidCallbackMethod> voidCallbacks_;
    std::map<std::pair<std::string, std::string>, NativeCallback> natives_;
};

// The class and method names of the game's bridge.
inline constexpr const char* kBridgeClass = "tq/utils/TQUtils";
inline constexpr const char* kVoidMethod = "cpp_actionvoid";
inline constexpr const char* kVoidSignature = "(ILjava/lang/String;)V";
inline constexpr const char* kStringMethod = "cpp_action_retstring";
inline constexpr const char* kStringSignature = "(ILjava/lang/String;)Ljava/lang/String;";
inline constexpr const char* kVoidCallbackMethod = "cpp_actionvoid_callback";
inline constexpr const char* kVoidCallbackSignature = "(IILjava/lang/String;)V";
inline constexpr const char* kNativeCallback = "cppcallback";

}  // namespace device
