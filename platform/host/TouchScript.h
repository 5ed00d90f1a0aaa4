// Scripted input for headless runs: one JSON object per line, recorded from a session or written by hand.
//
//   {"frame": 120, "id": 0, "phase": "began", "x": 681.5, "y": 384}
//   {"frame": 130, "key": "back"}
//
// Phases are "began", "moved", "ended" and "cancelled"; positions are design points. Key names are "back" and
// "menu". Lines that do not parse are logged and skipped.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/base/Math.h"
#include "platform/engine/events/Event.h"

namespace eng {

class Director;
class HeadlessHost;

struct ScriptedInput {
    uint64_t frame = 0;
    bool isKey = false;
    EventTouch::EventCode phase = EventTouch::EventCode::Began;
    int id = 0;
    Vec2 location;
    KeyCode key = KeyCode::None;
};

class TouchScript {
public:
    static TouchScript parse(const std::string& text, const std::string& sourceName);
    static TouchScript load(const std::string& path);
    std::string serialize() const;
    bool save(const std::string& path) const;

    void add(const ScriptedInput& input) { inputs_.push_back(input); }
    const std::vector<ScriptedInput>& inputs() const { return inputs_; }
    // Adds every input the director receives from now on, until stopRecording.
    void recordFrom(Director& director);
    static void stopRecording(Director& director);
    // Queues every input of `frame` on the host.
    void feed(HeadlessHost& host, uint64_t frame) const;

private:
    std::vector<ScriptedInput> inputs_;  // in frame order
};

}  // namespace eng
