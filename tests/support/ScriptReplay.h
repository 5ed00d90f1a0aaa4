// Touch scripts played into a launched game as `mivel --headless --replay` plays them: each input is queued
// before the frame its number names, frames counted from the launch; and the recorder that makes them.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>

#include "platform/engine/scene/Director.h"
#include "platform/host/TouchScript.h"
#include "tests/support/Harness.h"

namespace mivel::test {

// Steps the harness's launched game until every input of the script has been fed.
inline void replayFromLaunch(Harness& harness, const eng::TouchScript& script) {
    eng::Director& director = eng::Director::getInstance();
    while (!script.inputs().empty() && director.getTotalFrames() <= script.inputs().back().frame) {
        script.feed(harness.host(), director.getTotalFrames());
        harness.step();
    }
}

// Records the touches of a test for as long as it lives, and keeps them as a touch script in the folder
// MIVEL_RECORD_SCRIPTS names, when it names one (that is how the kept scripts are made again).
class ScriptRecorder {
public:
    // Made just before the game launches, whose frames the script counts from.
    explicit ScriptRecorder(std::string name)
        : name_(std::move(name)), launch_(eng::Director::getInstance().getTotalFrames()) {
        touches_.recordFrom(eng::Director::getInstance());
    }
    ~ScriptRecorder() {
        eng::TouchScript::stopRecording(eng::Director::getInstance());
        const char* folder = std::getenv("MIVEL_RECORD_SCRIPTS");
        if (!folder) return;
        eng::TouchScript fromLaunch;
        for (eng::ScriptedInput input : touches_.inputs()) {
            input.frame -= launch_;
            fromLaunch.add(input);
        }
        fromLaunch.save(std::string(folder) + "/" + name_);
    }
    ScriptRecorder(const ScriptRecorder&) = delete;
    ScriptRecorder& operator=(const ScriptRecorder&) = delete;

private:
    std::string name_;
    uint64_t launch_;
    eng::TouchScript touches_;
};

}  // namespace mivel::test
