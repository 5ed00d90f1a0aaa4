// The game's one audio controller over the built-in sound table, and the preload of every effect at launch.
#pragma once

#include "app/ConfigDataTemplate.h"
#include "app/SoundTemplate.h"
#include "framework/HXAudioControllerT.h"

using SoundController = HXAudioControllerT<SoundTemplate, ConfigDataTemplate<SoundTemplate>>;

namespace Common {

// Lives for the whole run and is never freed, so nothing of it runs during the process's static teardown.
extern SoundController& sound;

// Preloads the groups Common, Sea, P001 to P010 and BGM, in this order; these are also what a cache reset
// loads again.
void loadCommonEffect();

}  // namespace Common
