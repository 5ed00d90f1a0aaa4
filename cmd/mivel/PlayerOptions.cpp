// PlayerOptions: reading the arguments, refusing bad ones, and the usage text.
#include "cmd/mivel/PlayerOptions.h"

#include <charconv>
#include <filesystem>
#include <system_error>

#include "app/GameNumber.h"

namespace {

namespace fs = std::filesystem;

// The whole text as a number of at least `least`; anything else ("abc", "12x", "") is refused.
bool readNumber(const std::string& text, int least, int& out) {
    int value = 0;
    // Parsing stops at the first character that does not fit, so "12x" yields 12 with `end` short
    // of the text's end and is refused. A number too large for an int sets `ec`. On refusal `out`
    // keeps its old value.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < least) return false;
    out = value;
    return true;
}

// Works on the text alone after adding the current folder, so the path need not exist: in /home,
// "a/../b" becomes "/home/b". If the current folder cannot be read, the path is returned as given.
std::string absolute(const std::string& path) {
    std::error_code ec;
    fs::path full = fs::absolute(path, ec);
    return ec ? path : full.lexically_normal().string();
}

}  // namespace

// Options are stored as they are read, so after a false return the earlier ones are already set
// and the object should not be used to play.
bool PlayerOptions::parse(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Takes the next argument and moves `i` past it, so the loop does not read it as an
        // option. A leading dash is accepted here, which lets "--frames -5" reach the range check
        // in `count` and get its message.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "mivel: %s needs a value\n", arg.c_str());
                return false;
            }
            out = argv[++i];
            return true;
        };
        auto count = [&](int least, int& out) {
            std::string text;
            if (!value(text)) return false;
            if (readNumber(text, least, out)) return true;
            std::fprintf(stderr, "mivel: %s takes a whole number of at least %d, not '%s'\n", arg.c_str(),
                         least, text.c_str());
            return false;
        };
        bool read = true;
        if (arg == "--help" || arg == "-h") {
            help = true;
            // Stops at once: later arguments are neither read nor checked.
            return true;
        } else if (arg == "--headless") {
            headless = true;
        } else if (arg == "--list-needs") {
            listNeeds = true;
            // The file is optional, so the next argument is taken only when it does not look like
            // another option.
            if (i + 1 < argc && argv[i + 1][0] != '-') needsFile = argv[++i];
        } else if (arg == "--frames") {
            read = count(0, frames);
        } else if (arg == "--screenshot-every") {
            // At least 1, because playHeadless divides by this number; zero frames, above, is
            // harmless.
            read = count(1, screenshotEvery);
        } else if (arg == "--assets") {
            read = value(assets);
        } else if (arg == "--scene") {
            read = value(scene);
        } else if (arg == "--replay") {
            read = value(replay);
        } else if (arg == "--record") {
            read = value(record);
        } else if (arg == "--screenshots") {
            read = value(screenshots);
        } else {
            std::fprintf(stderr, "mivel: unknown argument '%s'\n", arg.c_str());
            return false;
        }
        if (!read) return false;
    }
    // Empty means the option was not given and must stay empty, since the rest of the program
    // tests for that.
    for (std::string* path : {&assets, &replay, &record, &screenshots}) {
        if (!path->empty()) *path = absolute(*path);
    }
    // missing() relies on this slash and cuts it off again. A path given with its own slash keeps
    // just that one.
    if (!assets.empty() && assets.back() != '/') assets += '/';
    return true;
}

std::string PlayerOptions::missing() const {
    // With an error code the file queries do not throw; a query that fails counts as "not there".
    std::error_code ec;
    if (!assets.empty() && !fs::is_directory(assets, ec)) {
        // The slash has to go first: with it, a plain file of that name would be reported as
        // absent rather than as not a folder.
        std::string folder = assets.substr(0, assets.size() - 1);
        return fs::exists(folder, ec) ? "mivel: " + folder + " is not a folder of assets"
                                      : "mivel: there is no asset folder " + folder;
    }
    if (!replay.empty() && !fs::is_regular_file(replay, ec))
        return "mivel: there is no touch script " + replay;
    return {};
}

void PlayerOptions::printUsage(std::FILE* to) {
    std::fprintf(
        to,
        "usage: mivel [--headless] [--frames N] [--assets DIR] [--scene NAME] [--replay FILE]\n"
        "             [--record FILE] [--screenshots DIR] [--screenshot-every N]\n"
        "       mivel --list-needs [FILE]\n"
        "       mivel --help\n"
        "  --headless          play on virtual time without a window\n"
        "  --frames N          frames to play headless (default 600, ten seconds)\n"
        "  --assets DIR        the asset pack (default: the sample pack of the build)\n"
        "  --scene NAME        start on this scene, through the loading scene (%s)\n"
        "  --replay FILE       feed a touch script (JSON lines: frame, id, phase, x, y)\n"
        "  --record FILE       write the touches of this session as a touch script\n"
        "  --screenshots DIR   save frame pictures every N frames (default 60)\n"
        "  --list-needs        print what the code names in a pack (files, nodes, animations, skins,\n"
        "                      sound keys and the sound table) as JSON, to FILE when given\n"
        "  --help              print this and stop\n",
        gameNumberNames().c_str());
}
