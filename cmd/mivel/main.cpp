// The mivel player: plays the game in a window where there is a display, or headless on virtual time.
#include <cstdlib>
#include <string>

#include "app/GameApp.h"
#include "cmd/mivel/PlayerOptions.h"
#include "platform/android/DeviceSide.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/data/FileUtils.h"
#include "platform/engine/scene/Director.h"
#include "platform/host/HeadlessHost.h"
#include "platform/host/TouchScript.h"

namespace {

// Saved progress lives with the user, not in the build.
std::string userDataFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    std::string base = xdg && *xdg ? xdg : std::string(home && *home ? home : "/tmp") + "/.local/share";
    return base + "/mivel/";
}

int playHeadless(const PlayerOptions& options, GameApp& app) {
    eng::HeadlessHost host;
    if (!host.launch(&app)) return 1;
    eng::TouchScript script =
        options.replay.empty() ? eng::TouchScript() : eng::TouchScript::load(options.replay);
    eng::Director& director = eng::Director::getInstance();
    for (int frame = 0; frame < options.frames && !director.isEnded(); ++frame) {
        script.feed(host, uint64_t(frame));
        host.step();
    }
    eng::logFormat(eng::LogLevel::Info, "mivel", "played %llu frames headless",
                   (unsigned long long)director.getTotalFrames());
    if (!options.record.empty() && !script.save(options.record)) return 1;
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    PlayerOptions options;
    if (!options.parse(argc, argv)) {
        PlayerOptions::printUsage();
        return 2;
    }
    eng::FileUtils& files = eng::FileUtils::instance();
    files.setResourceRoot(options.assets.empty() ? MIVEL_DEFAULT_ASSETS : options.assets);
    files.setWritablePath(userDataFolder());
    files.createDirectory(userDataFolder());
    device::DeviceSide::install();
    GameApp app;
    return playHeadless(options, app);
}
