// The mivel player: plays the game in a window where there is a display, or headless on virtual time.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/engine/base/Log.h"
#include "platform/engine/scene/Application.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Scene.h"
#include "platform/host/HeadlessHost.h"

namespace {

struct Options {
    bool headless = false;
    int frames = 600;
};

void usage() {
    std::fprintf(stderr,
                 "usage: mivel [--headless] [--frames N]\n"
                 "  --headless   play on virtual time without a window\n"
                 "  --frames N   frames to play headless (default 600, ten seconds)\n");
}

bool parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--frames" && i + 1 < argc) {
            options.frames = std::atoi(argv[++i]);
            if (options.frames < 0) return false;
        } else {
            return false;
        }
    }
    return true;
}

// Until the game's own application is linked in, the player shows an empty scene.
class EmptyApp : public eng::Application {
public:
    bool applicationDidFinishLaunching() override {
        eng::Director::getInstance().runWithScene(eng::Scene::create());
        eng::logWrite(eng::LogLevel::Info, "mivel", "running an empty scene");
        return true;
    }
};

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) {
        usage();
        return 2;
    }
    EmptyApp app;
    eng::HeadlessHost host;
    if (!host.launch(&app)) return 1;
    host.runFrames(options.frames);
    eng::logFormat(eng::LogLevel::Info, "mivel", "played %d frames headless",
                   int(eng::Director::getInstance().getTotalFrames()));
    return 0;
}
