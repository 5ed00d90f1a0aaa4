// The registry of resets; see ResetRegistry.h.
#include "platform/engine/base/ResetRegistry.h"

#include <algorithm>

#include "platform/engine/base/Log.h"

namespace eng {

ResetRegistry& ResetRegistry::getInstance() {
    // Never destroyed: hooks of other translation units may register before or after any static destructor.
    static auto* registry = new ResetRegistry();
    return *registry;
}

void ResetRegistry::add(std::string name, ResetStage stage, Reset reset) {
    if (!reset) return;
    entries_.push_back({std::move(name), stage, std::move(reset)});
}

std::vector<ResetRegistry::Entry> ResetRegistry::ordered() const {
    std::vector<Entry> entries = entries_;
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.stage < b.stage; });
    return entries;
}

void ResetRegistry::resetAll() {
    if (resetting_) {
        logWrite(LogLevel::Warn, kEngineTag, "ResetRegistry: resetAll called from a reset, ignored");
        return;
    }
    resetting_ = true;
    // A reset may create an object that registers its own; it runs from the next call on.
    for (const Entry& entry : ordered())
        entry.reset();
    resetting_ = false;
}

std::vector<std::string> ResetRegistry::names() const {
    std::vector<std::string> names;
    for (const Entry& entry : ordered())
        names.push_back(entry.name);
    return names;
}

}  // namespace eng
