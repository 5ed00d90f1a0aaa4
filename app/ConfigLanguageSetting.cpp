// The saved-or-device language and its name table.
#include "app/ConfigLanguageSetting.h"

#include <array>

#include "kit/TQLog.h"
#include "platform/engine/base/ResetRegistry.h"
#include "platform/engine/data/UserDefaults.h"

namespace {

// Settles the game's language on the first instance() call, from the saved number or else the
// device, and keeps it beside its name. Reading and changing the language both end in store(), so
// the value and the name stay in step.
ConfigLanguageSetting* gInstance = nullptr;
const eng::ResetHook kResetLanguage("language setting", eng::ResetStage::Game,
                                    ConfigLanguageSetting::release);

// Indexed by the engine's language value. Dutch has no voice set of its own and takes the default one.
constexpr std::array<const char*, 13> kNames = {
    "English", "Chinese", "French",   "Italian",   "German",     "Spanish", "Default",
    "Russian", "Korean",  "Japanese", "Hungarian", "Portuguese", "Arabic",
};

}  // namespace

ConfigLanguageSetting* ConfigLanguageSetting::instance() {
    if (!gInstance) {
        gInstance = new ConfigLanguageSetting();
        gInstance->queryUsedLanguage();
    }
    return gInstance;
}

void ConfigLanguageSetting::release() {
    delete gInstance;
    gInstance = nullptr;
}

eng::LanguageType ConfigLanguageSetting::queryUsedLanguage() {
    int saved = eng::UserDefaults::getInstance().getIntegerForKey(kSavedKey, -1);
    store(saved == -1 ? eng::Application::getCurrentLanguage() : eng::LanguageType(saved));
    return m_language;
}

void ConfigLanguageSetting::setCurLanguage(eng::LanguageType language) {
    // A failed save is only logged: the new language still applies, until release() makes the next
    // instance() read the saved key again.
    if (!eng::UserDefaults::getInstance().setIntegerForKey(kSavedKey, int(language)))
        TQ_LOG("could not save %s", kSavedKey);
    store(language);
}

std::string ConfigLanguageSetting::calcLanguageName(eng::LanguageType language) {
    int value = int(language);
    // The range check comes before the lookup, so a number such as -2 or 13 gives "Default"
    // instead of indexing outside the thirteen names.
    return value >= 0 && size_t(value) < kNames.size() ? kNames[size_t(value)] : "Default";
}

void ConfigLanguageSetting::store(eng::LanguageType language) {
    m_language = language;
    m_languageName = calcLanguageName(language);
}
