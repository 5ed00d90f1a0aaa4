// The class-wide state of TQUtils, shared by the files that implement it.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "kit/TQUtils.h"

namespace tq::detail {

struct PendingResult {
    bool present = false;
    int code = 0;
    int action = 0;
    std::string text;
};

struct UtilsState {
    // bridge
    TQUtils::ActionCallback callback;
    int callbackType = 0;
    PendingResult pending;
    bool timerStarted = false;  // a delivery is already scheduled for the next frame
    // services
    std::string deviceType;
    int lowPerformance = -1;
    // music
    std::string musicFile;
    int musicId = -1;
    float musicVolume = 1.0f;
    bool musicPlaying = false;
    int musicMute = -1;
    // effects
    int effectMute = -1;
    std::vector<std::string> effectKeys;
    std::vector<std::string> effectFiles;
    // helpers
    std::map<std::string, int64_t> clicks;
    int delayCounter = 0;
};

UtilsState& state();

}  // namespace tq::detail
