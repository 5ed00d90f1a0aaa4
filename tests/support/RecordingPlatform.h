// A platform side for tests: records every bridge call and answers string calls from a table.
//
// Installing it replaces whatever served the bridge class; destroying it leaves the bridge with no platform
// side, the state of a device whose platform methods are missing.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/android/BridgeAction.h"

namespace mivel::test {

struct BridgeCall {
    enum class Kind { Void, String, VoidCallback };
    Kind kind;
    int action;
    int id;  // the caller's id for callback calls, 0 otherwise
    std::string text;
    bool operator==(const BridgeCall&) const = default;
};

class RecordingPlatform {
public:
    RecordingPlatform();
    ~RecordingPlatform();
    RecordingPlatform(const RecordingPlatform&) = delete;
    RecordingPlatform& operator=(const RecordingPlatform&) = delete;

    void answer(int action, std::string text) { answers_[action] = std::move(text); }
    const std::vector<BridgeCall>& calls() const { return calls_; }
    std::vector<BridgeCall> callsOf(int action) const;
    std::vector<BridgeCall> callsOf(device::BridgeAction action) const {
        return callsOf(device::toInt(action));
    }
    void answer(device::BridgeAction action, std::string text) {
        answer(device::toInt(action), std::move(text));
    }
    void clear() { calls_.clear(); }
    // Delivers a result to the core as the platform side would, through its native callback.
    static bool deliver(int code, const std::string& text, int action);

private:
    std::vector<BridgeCall> calls_;
    std::map<int, std::string> answers_;
};

}  // namespace mivel::test
