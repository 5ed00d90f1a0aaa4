// TouchScript: reading and writing the lines, recording from the director and feeding a headless host.
#include "platform/host/TouchScript.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "platform/engine/base/Log.h"
#include "platform/engine/data/FileUtils.h"
#include "platform/engine/data/Json.h"
#include "platform/engine/scene/Director.h"
#include "platform/host/HeadlessHost.h"

namespace eng {
namespace {

// Turns input lines into a list of ScriptedInput and back into text. The tables kPhases and kKeys
// link names to engine codes and serve both directions, so a name added there is read and written
// alike. Inputs come from parse, add or a director observer; a headless run calls feed with a
// frame number, before stepping the host, to queue that frame's inputs. feed uses a binary search
// and so relies on frame order, which parse establishes by sorting, while add and recording simply
// append.
struct PhaseName {
    EventTouch::EventCode phase;
    const char* name;
};
constexpr PhaseName kPhases[] = {{EventTouch::EventCode::Began, "began"},
                                 {EventTouch::EventCode::Moved, "moved"},
                                 {EventTouch::EventCode::Ended, "ended"},
                                 {EventTouch::EventCode::Cancelled, "cancelled"}};

struct KeyName {
    KeyCode key;
    const char* name;
};
constexpr KeyName kKeys[] = {{KeyCode::Back, "back"}, {KeyCode::Menu, "menu"}};

}  // namespace

TouchScript TouchScript::parse(const std::string& text, const std::string& sourceName) {
    TouchScript script;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        // Blank lines are passed over silently but still counted, so a warning names the line as
        // an editor shows it.
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        std::string where = sourceName + ":" + std::to_string(number);
        auto doc = JsonDocument::parse(line, where);
        if (!doc || !doc->root().isObject()) {
            logFormat(LogLevel::Warn, kEngineTag, "%s: not an input line, skipped", where.c_str());
            continue;
        }
        const JsonValue& o = doc->root();
        ScriptedInput in;
        // A missing or negative frame becomes 0; without the clamp, -1 would turn into a huge
        // unsigned number and sort to the end.
        in.frame = uint64_t(std::max<int64_t>(0, o.find("frame") ? o.find("frame")->asInt64() : 0));
        std::string key = o.getString("key");
        // A non-empty key decides the kind: such a line is a key input, and its phase and position
        // are not read.
        if (!key.empty()) {
            auto k = std::find_if(std::begin(kKeys), std::end(kKeys),
                                  [&](const KeyName& n) { return key == n.name; });
            if (k == std::end(kKeys)) {
                logFormat(LogLevel::Warn, kEngineTag, "%s: unknown key '%s', skipped", where.c_str(),
                          key.c_str());
                continue;
            }
            in.isKey = true;
            in.key = k->key;
        } else {
            std::string phase = o.getString("phase");
            auto p = std::find_if(std::begin(kPhases), std::end(kPhases),
                                  [&](const PhaseName& n) { return phase == n.name; });
            if (p == std::end(kPhases)) {
                logFormat(LogLevel::Warn, kEngineTag, "%s: unknown phase '%s', skipped", where.c_str(),
                          phase.c_str());
                continue;
            }
            in.phase = p->phase;
            in.id = o.getInt("id");
            in.location = {o.getFloat("x"), o.getFloat("y")};
        }
        script.inputs_.push_back(in);
    }
    // The sort is stable, so inputs of one frame keep their order in the text and a began stays
    // ahead of an ended on the same frame.
    std::stable_sort(script.inputs_.begin(), script.inputs_.end(),
                     [](const ScriptedInput& a, const ScriptedInput& b) { return a.frame < b.frame; });
    return script;
}

TouchScript TouchScript::load(const std::string& path) {
    auto text = FileUtils::getInstance().getStringFromFile(path);
    if (!text) return {};
    return parse(*text, path);
}

std::string TouchScript::serialize() const {
    std::string out;
    char line[160];
    for (const ScriptedInput& in : inputs_) {
        if (in.isKey) {
            auto k = std::find_if(std::begin(kKeys), std::end(kKeys),
                                  [&](const KeyName& n) { return n.key == in.key; });
            // A key without an entry in kKeys has no name to write, so its line is left out.
            if (k == std::end(kKeys)) continue;
            std::snprintf(line, sizeof line, "{\"frame\": %llu, \"key\": \"%s\"}\n",
                          (unsigned long long)in.frame, k->name);
        } else {
            auto p = std::find_if(std::begin(kPhases), std::end(kPhases),
                                  [&](const PhaseName& n) { return n.phase == in.phase; });
            // Positions are rounded to two decimals: 681.5 is written as 681.50, and 10.126 comes
            // back as 10.13.
            std::snprintf(line, sizeof line,
                          "{\"frame\": %llu, \"id\": %d, \"phase\": \"%s\", \"x\": %.2f, \"y\": %.2f}\n",
                          (unsigned long long)in.frame, in.id, p->name, double(in.location.x),
                          double(in.location.y));
        }
        out += line;
    }
    return out;
}

bool TouchScript::save(const std::string& path) const {
    return FileUtils::getInstance().writeStringToFile(serialize(), path);
}

// The observer holds this script's address, so the script must stay alive and in place until
// stopRecording or another observer replaces it.
void TouchScript::recordFrom(Director& director) {
    director.setInputObserver(
        [this](uint64_t frame, bool isKey, EventTouch::EventCode phase, int id, Vec2 location, KeyCode key) {
            inputs_.push_back({frame, isKey, phase, id, location, key});
        });
}

void TouchScript::stopRecording(Director& director) {
    director.setInputObserver(nullptr);
}

void TouchScript::feed(HeadlessHost& host, uint64_t frame) const {
    // With inputs on frames 5, 7, 7 and 9, frame 7 starts at the second entry and stops at the
    // fourth; a frame without inputs ends the loop at once.
    auto first = std::lower_bound(inputs_.begin(), inputs_.end(), frame,
                                  [](const ScriptedInput& in, uint64_t f) { return in.frame < f; });
    for (auto it = first; it != inputs_.end() && it->frame == frame; ++it) {
        // A key input does not say up or down, so the press and the release are both queued for
        // the same frame.
        if (it->isKey) {
            host.keyPressed(it->key);
            host.keyReleased(it->key);
            continue;
        }
        switch (it->phase) {
            case EventTouch::EventCode::Began:
                host.touchBegan(it->id, it->location);
                break;
            case EventTouch::EventCode::Moved:
                host.touchMoved(it->id, it->location);
                break;
            case EventTouch::EventCode::Ended:
                host.touchEnded(it->id, it->location);
                break;
            case EventTouch::EventCode::Cancelled:
                host.touchCancelled(it->id, it->location);
                break;
        }
    }
}

}  // namespace eng
