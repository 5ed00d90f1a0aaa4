// The application delegate: what the host calls when the game starts, goes to the background and comes back.
//
// One instance per process; it registers itself on construction so hosts and tests can reach it. The device
// language is process-wide and set by whatever plays the device (English until then); it needs no instance,
// so settings can read it before the application starts.
#pragma once

namespace eng {

// The device languages the engine reports. Saved settings can hold values outside the list, so the type
// carries any int.
enum class LanguageType : int {
    English = 0,
    Chinese,
    French,
    Italian,
    German,
    Spanish,
    Dutch,
    Russian,
    Korean,
    Japanese,
    Hungarian,
    Portuguese,
    Arabic,
};

class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application* getInstance();
    static LanguageType getCurrentLanguage();
    static void setCurrentLanguage(LanguageType language);

    // Sets up the view and runs the first scene; false aborts the start.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() {}
    virtual void applicationWillEnterForeground() {}
};

}  // namespace eng
