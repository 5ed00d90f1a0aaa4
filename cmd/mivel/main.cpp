// The mivel player: plays the game in a window where there is a display, or headless on virtual time.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "app/GameApp.h"
#include "app/NeedsList.h"
#include "cmd/mivel/PlayerOptions.h"
#include "platform/android/DeviceSide.h"
#include "platform/engine/audio/AudioEngine.h"
#include "platform/engine/audio/SdlAudioBackend.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/data/FileUtils.h"
#include "platform/engine/gl/GLBackend.h"
#include "platform/engine/render/Renderer.h"
#include "platform/engine/scene/Director.h"
#include "platform/host/DesktopHost.h"
#include "platform/host/HeadlessHost.h"
#include "platform/host/TouchScript.h"

namespace {

// Saved progress lives with the user, not in the build.
std::string userDataFolder() {
    // A variable that is set but empty counts as unset. With only HOME=/home/me the result is
    // "/home/me/.local/share/mivel/".
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    std::string base = xdg && *xdg ? xdg : std::string(home && *home ? home : "/tmp") + "/.local/share";
    return base + "/mivel/";
}

// Headless frames are drawn only when pictures are asked for; otherwise the null renderer counts them.
bool prepareHeadlessRenderer(const PlayerOptions& options) {
    if (options.screenshots.empty()) return true;
    std::string error;
    auto backend = eng::GLBackend::createHeadless(&error);
    if (!backend) {
        eng::logFormat(eng::LogLevel::Error, "mivel", "no GL context for screenshots: %s", error.c_str());
        return false;
    }
    // playHeadless calls this before launching the host, so the GL renderer is in place when the
    // app starts.
    eng::Director::getInstance().setRenderer(std::make_unique<eng::Renderer>(std::move(backend)));
    eng::FileUtils::getInstance().createDirectory(options.screenshots);
    return true;
}

void saveScreenshot(const PlayerOptions& options, uint64_t frame) {
    eng::Image image = eng::Director::getInstance().getRenderer().readPixels();
    std::string path = options.screenshots + "/frame" + std::to_string(frame) + ".png";
    // A picture that cannot be read or saved costs a warning only; the run goes on.
    if (image.empty() || !image.saveToFile(path, true, eng::PngCompression::Fast)) {
        eng::logFormat(eng::LogLevel::Warn, "mivel", "could not save %s", path.c_str());
    }
}

int playHeadless(const PlayerOptions& options, GameApp& app, const eng::TouchScript& script) {
    if (!prepareHeadlessRenderer(options)) return 1;
    eng::HeadlessHost host;
    if (!host.launch(&app)) return 1;
    eng::Director& director = eng::Director::getInstance();
    // Ends after the requested frames or as soon as the director has ended, whichever comes first.
    for (int frame = 0; frame < options.frames && !director.isEnded(); ++frame) {
        // Input is queued before the step, so a touch scripted for frame 0 is there for the first
        // step to handle.
        script.feed(host, uint64_t(frame));
        host.step();
        // Pictures are numbered by frames completed: with the default of 60, the first is taken
        // after frame index 59 and named frame60.png, and 600 frames give ten.
        if (!options.screenshots.empty() && (frame + 1) % options.screenshotEvery == 0) {
            saveScreenshot(options, uint64_t(frame + 1));
        }
    }
    eng::logFormat(eng::LogLevel::Info, "mivel", "played %llu frames headless",
                   (unsigned long long)director.getTotalFrames());
    return 0;
}

int playDesktop(const PlayerOptions& options, GameApp& app, const eng::TouchScript& script) {
    // Sound is optional: if no device opens, the backend is left as it was and the game still
    // plays.
    if (auto sound = eng::SdlAudioBackend::open()) eng::AudioEngine::setBackend(std::move(sound));
    eng::DesktopOptions desktop;
    desktop.title = "Mivel Game";
    desktop.app = &app;
    desktop.screenshotFolder = options.screenshots;
    desktop.screenshotEvery = options.screenshots.empty() ? 0 : options.screenshotEvery;
    // Goes through the whole script on each frame and picks the inputs for that frame. It refers
    // to `script`, which outlives the call to runDesktop below.
    desktop.beforeFrame = [&](uint64_t frame) {
        for (const eng::ScriptedInput& in : script.inputs()) {
            if (in.frame != frame) continue;
            if (in.isKey) {
                // A scripted key is a full press: down and up are queued in the same frame.
                eng::Director::getInstance().queueKey(in.key, true);
                eng::Director::getInstance().queueKey(in.key, false);
            } else {
                eng::Director::getInstance().queueTouch(in.phase, in.id, in.location);
            }
        }
    };
    // The result may be kDesktopNoDisplay, which main takes as the cue to play headless instead.
    return eng::runDesktop(desktop);
}

// The registries, to the file or standard output; 1 when the file cannot be written.
int listNeeds(const PlayerOptions& options) {
    std::string json = needs::listJson();
    if (options.needsFile.empty()) {
        std::fputs(json.c_str(), stdout);
        return 0;
    }
    std::ofstream out(options.needsFile, std::ios::binary | std::ios::trunc);
    out << json;
    // Closing flushes what is still buffered, so the test after it also catches a write that fails
    // late, such as on a full disk.
    out.close();
    if (out) return 0;
    std::fprintf(stderr, "mivel: cannot write %s\n", options.needsFile.c_str());
    return 1;
}

}  // namespace

// Settles the arguments first, then the folders, then the touch script and recorder, and only then
// creates the app. Exit code 2 means the command line was wrong; 1 means something it needed was
// absent or could not be written or started.
int main(int argc, char** argv) {
    PlayerOptions options;
    if (!options.parse(argc, argv)) {
        PlayerOptions::printUsage(stderr);
        return 2;
    }
    if (options.help) {
        PlayerOptions::printUsage(stdout);
        return 0;
    }
    // Before the pack is looked at: the build asks for the needs to generate the sample pack.
    if (options.listNeeds) return listNeeds(options);
    // None stands both for "no scene asked for" and for an unknown name, so the check below also
    // looks at whether a name was given.
    GameNumber first = options.scene.empty() ? GameNumber::None : gameNumberNamed(options.scene);
    if (!options.scene.empty() && first == GameNumber::None) {
        std::fprintf(stderr, "mivel: no scene '%s' (scenes: %s)\n", options.scene.c_str(),
                     gameNumberNames().c_str());
        return 2;
    }
    // Filled in after parsing, so this path does not get the slash parse() adds. missing() cuts
    // the last character, so the default must already end in one.
    if (options.assets.empty()) options.assets = MIVEL_DEFAULT_ASSETS;
    // Playing an empty game on a pack that is not there would only hide the mistake behind a screenful of
    // log.
    if (std::string problem = options.missing(); !problem.empty()) {
        std::fprintf(stderr, "%s\n", problem.c_str());
        return 1;
    }
    eng::FileUtils& files = eng::FileUtils::getInstance();
    // Both folders are set before the app exists, so it finds the chosen pack and the saved
    // progress from its start.
    files.setResourceRoot(options.assets);
    files.setWritablePath(userDataFolder());
    files.createDirectory(userDataFolder());
    device::DeviceSide::install();
    eng::TouchScript script =
        options.replay.empty() ? eng::TouchScript() : eng::TouchScript::load(options.replay);
    eng::TouchScript recording;
    // Recording begins before the app is created, so the touches of the whole session are caught.
    if (!options.record.empty()) recording.recordFrom(eng::Director::getInstance());

    GameApp app;
    if (first != GameNumber::None) app.setFirstScene(first);
    // Starting from "no display" lets --headless and a failed window share the branch below.
    int result = eng::kDesktopNoDisplay;
    if (!options.headless) result = playDesktop(options, app, script);
    if (result == eng::kDesktopNoDisplay) {
        if (!options.headless) eng::logWrite(eng::LogLevel::Info, "mivel", "no display: playing headless");
        result = playHeadless(options, app, script);
    }
    eng::AudioEngine::end();
    if (!options.record.empty()) {
        // Recording stops before the script is saved. If saving fails the exit code is 1, even
        // when the game itself ended well.
        eng::TouchScript::stopRecording(eng::Director::getInstance());
        if (!recording.save(options.record)) return 1;
    }
    return result;
}
