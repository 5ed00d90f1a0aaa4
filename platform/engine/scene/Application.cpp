// Application: the process-wide registration and the language setting.
#include "platform/engine/scene/Application.h"

#include "platform/engine/base/Log.h"
#include "platform/engine/base/ResetRegistry.h"

namespace eng {
namespace {
// Keeps a plain pointer to the current Application, which it does not own, and the process-wide
// language, which needs no instance and goes back to English on an engine reset.
Application* gInstance = nullptr;
LanguageType gLanguage = LanguageType::English;
const ResetHook kResetLanguage("language", ResetStage::Engine, [] { gLanguage = LanguageType::English; });
}  // namespace

Application::Application() {
    if (gInstance) logWrite(LogLevel::Warn, kEngineTag, "a second Application replaces the first");
    gInstance = this;
}

Application::~Application() {
    // If B was created after A, destroying A leaves B registered.
    if (gInstance == this) gInstance = nullptr;
}

Application* Application::getInstance() {
    return gInstance;
}

LanguageType Application::getCurrentLanguage() {
    return gLanguage;
}

void Application::setCurrentLanguage(LanguageType language) {
    gLanguage = language;
}

}  // namespace eng
