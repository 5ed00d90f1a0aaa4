// The game's one audio controller over the built-in sound table, the preload of every effect at launch, and
// the keys the shell's common controls play (a scene's own keys are declared in its source file).
#pragma once

#include "app/ConfigDataTemplate.h"
#include "app/SoundTemplate.h"
#include "framework/HXAudioControllerT.h"
#include "kit/TQHandles.h"

using SoundController = HXAudioControllerT<SoundTemplate, ConfigDataTemplate<SoundTemplate>>;

namespace Common {

// Lives for the whole run and is never freed, so nothing of it runs during the process's static teardown.
extern SoundController& sound;

// Preloads the groups Common, Sea, P001 to P010 and BGM, in this order; these are also what a cache reset
// loads again.
void loadCommonEffect();

extern const TQSoundKey kButton;
extern const TQSoundKey kButton2;
extern const TQSoundKey kPopup;
extern const TQSoundKey kClose;
extern const TQSoundKey kCamera;

}  // namespace Common
