// One list of how every process-wide object returns to its first state, so a test run can start each test
// from a fresh world without knowing which singletons exist.
//
// Each object registers its reset where it is defined, with a `ResetHook` at namespace scope or from the code
// that first creates it; the test harness runs `resetAll()` before and after every test. Stages run in order:
// the running scenes end first (their exit callbacks may still use game objects), then the game's objects,
// then the engine's caches and services (which the earlier stages may release into). Within a stage, resets
// run in the order they registered. What is registered stays registered; main thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace eng {

enum class ResetStage { Scenes, Game, Engine };

class ResetRegistry {
public:
    using Reset = std::function<void()>;

    static ResetRegistry& getInstance();

    void add(std::string name, ResetStage stage, Reset reset);
    void resetAll();
    // The names registered, in the order `resetAll` runs them.
    std::vector<std::string> names() const;

private:
    struct Entry {
        std::string name;
        ResetStage stage;
        Reset reset;
    };
    std::vector<Entry> ordered() const;

    std::vector<Entry> entries_;
    bool resetting_ = false;
};

// Registers a reset when constructed; meant for namespace-scope objects beside the state they reset.
struct ResetHook {
    ResetHook(std::string name, ResetStage stage, ResetRegistry::Reset reset) {
        ResetRegistry::getInstance().add(std::move(name), stage, std::move(reset));
    }
};

}  // namespace eng
