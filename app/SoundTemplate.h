// One row of the sound table, and the built-in table itself.
//
// A key is a group name, a colon and a sound name ("Common:button"). A row names one or more files (joined by
// ":"), how to choose among them, an optional start delay and maximum playing time in seconds (0 for none),
// looping, and the keys (joined by ",") that must be silent before this one may start.
#pragma once

#include <string>
#include <vector>

struct SoundTemplate {
    std::string name;
    std::string files;
    // "Order", "NoRepetitionRandom", or anything else for a plain random choice.
    std::string playMode = "NoRepetitionRandom";
    float maxTime = 0;
    float delay = 0;
    bool loop = false;
    std::string blockers;
    float volume = 1.0f;

    // Every row of the game, in table order; a key that came twice keeps its first row.
    static std::vector<SoundTemplate> tableRows();
    // Every file the rows name, each once, in order of first use; the asset pack must hold them all.
    static std::vector<std::string> tableFiles();
};
