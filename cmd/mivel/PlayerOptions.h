// The player's command line.
//
// Paths are taken as the shell gives them: a relative path is relative to the current folder, whatever the
// asset pack is, and is made absolute while the arguments are read.
#pragma once

#include <cstdio>
#include <string>

struct PlayerOptions {
    std::string assets;  // the pack to play; empty = the sample pack the build made
    bool headless = false;
    int frames = 600;         // headless only
    std::string replay;       // a touch script to play
    std::string record;       // where to write the touches of this session
    std::string screenshots;  // a folder for frame pictures (needs a GL context)
    int screenshotEvery = 60;
    std::string scene;       // a scene to start on instead of the welcome
    bool listNeeds = false;  // print the registries as JSON and stop
    std::string needsFile;   // where to write them instead of standard output
    bool help = false;       // --help: print the usage and do nothing else

    // False (with a message on stderr) when the arguments make no sense.
    bool parse(int argc, char** argv);
    // One line saying what the arguments name that is not there (the asset folder, the touch script to
    // replay); empty when everything is.
    std::string missing() const;
    static void printUsage(std::FILE* to);
};
