// A C++ platform side that answers the game's bridge the way a device would, for the desktop and headless
// player.
//
// It serves the three static methods of the bridge class: device facts (type, version), folders under the
// writable path (a temporary folder and one folder per photo album), and the requests a device would act on
// (messages, mail, sharing, rating prompts, analytics, the page for parents), which it logs with the tag
// "device". A message box is answered as if the user closed it at once: the result comes back through the
// core's native callback on the engine's thread, at the next frame. Installing it also tells the engine the
// device language.
#pragma once

#include <string>

#include "platform/engine/scene/Application.h"

namespace device {

struct DeviceFacts {
    std::string deviceType = "LinuxDesktop";
    std::string appVersion = "1.0.0";
    eng::LanguageType language = eng::LanguageType::English;
};

class DeviceSide {
public:
    static void install(DeviceFacts facts = {});
    static void uninstall();
    static const DeviceFacts& facts();
};

}  // namespace device
