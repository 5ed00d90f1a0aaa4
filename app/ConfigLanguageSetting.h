// The language the game runs in: the one the player saved, or else the device's. Its name keys the sound
// table, which is built again whenever the name changes.
#pragma once

#include <string>

#include "platform/engine/scene/Application.h"

class ConfigLanguageSetting {
public:
    // Saved under this key; -1 (or no value) follows the device.
    static constexpr const char* kSavedKey = "LanguageType";

    // Created on first use, which reads the language at once.
    static ConfigLanguageSetting* instance();
    // Forgets the object; the next instance() reads the saved key and the device again.
    static void release();

    eng::LanguageType queryUsedLanguage();
    void setCurLanguage(eng::LanguageType language);
    eng::LanguageType getCurLanguage() const { return m_language; }
    const std::string& getCurLanguageName() const { return m_languageName; }
    // "Default" for Dutch and for any value outside the engine's list.
    static std::string calcLanguageName(eng::LanguageType language);

private:
    ConfigLanguageSetting() = default;
    void store(eng::LanguageType language);

    eng::LanguageType m_language = eng::LanguageType::English;
    std::string m_languageName;
};
