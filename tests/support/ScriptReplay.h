// Touch scripts played into a launched game as `mivel --headless --replay` plays them: each input is queued
// before the frame its number names, frames counted from the launch.
#pragma once

#include <string>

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

}  // namespace mivel::test
