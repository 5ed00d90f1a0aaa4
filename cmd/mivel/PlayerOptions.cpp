// PlayerOptions: reading the arguments, refusing bad ones, and the usage text.
#include "cmd/mivel/PlayerOptions.h"

#include <cstdio>
#include <cstdlib>

#include "app/GameNumber.h"

bool PlayerOptions::parse(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string number;
        if (arg == "--headless") {
            headless = true;
        } else if (arg == "--list-needs") {
            listNeeds = true;
            if (i + 1 < argc && argv[i + 1][0] != '-') needsFile = argv[++i];
        } else if (arg == "--frames" && value(number)) {
            frames = std::atoi(number.c_str());
            if (frames < 0) return false;
        } else if (arg == "--assets" && value(assets)) {
        } else if (arg == "--scene" && value(scene)) {
        } else if (arg == "--replay" && value(replay)) {
        } else if (arg == "--record" && value(record)) {
        } else if (arg == "--screenshots" && value(screenshots)) {
        } else if (arg == "--screenshot-every" && value(number)) {
            screenshotEvery = std::atoi(number.c_str());
            if (screenshotEvery <= 0) return false;
        } else {
            std::fprintf(stderr, "mivel: unknown or incomplete argument '%s'\n", arg.c_str());
            return false;
        }
    }
    if (!assets.empty() && assets.back() != '/') assets += '/';
    return true;
}

void PlayerOptions::printUsage() {
    std::fprintf(
        stderr,
        "usage: mivel [--headless] [--frames N] [--assets DIR] [--scene NAME] [--replay FILE]\n"
        "             [--record FILE] [--screenshots DIR] [--screenshot-every N]\n"
        "       mivel --list-needs [FILE]\n"
        "  --headless          play on virtual time without a window\n"
        "  --frames N          frames to play headless (default 600, ten seconds)\n"
        "  --assets DIR        the asset pack (default: the sample pack of the build)\n"
        "  --scene NAME        start on this scene, through the loading scene (%s)\n"
        "  --replay FILE       feed a touch script (JSON lines: frame, id, phase, x, y)\n"
        "  --record FILE       write the touches of this session as a touch script\n"
        "  --screenshots DIR   save frame pictures every N frames (default 60)\n"
        "  --list-needs        print what the code names in a pack (files, nodes, animations, skins,\n"
        "                      sound keys and the sound table) as JSON, to FILE when given\n",
        gameNumberNames().c_str());
}
