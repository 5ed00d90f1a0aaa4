// What the shell's scene tests look at: layers of a type in the running scene, the scene a loading scene was
// asked for, what the audio engine played, and pack files overridden for one test.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameNumber.h"
#include "app/Loading.h"
#include "kit/TQUtils.h"
#include "platform/engine/audio/DeterministicAudioBackend.h"
#include "platform/engine/data/FileUtils.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/Transition.h"
#include "tests/support/Harness.h"
#include "tests/support/TempDir.h"

namespace mivel::test {

// The first node of the type, depth first; a transition is looked into through the scene it brings in.
template <class T>
T* findLayer(eng::Node* root) {
    if (!root) return nullptr;
    if (auto* found = dynamic_cast<T*>(root)) return found;
    if (auto* transition = dynamic_cast<eng::TransitionScene*>(root)) {
        if (T* found = findLayer<T>(transition->getInScene())) return found;
    }
    for (eng::Node* child : root->getChildren()) {
        if (T* found = findLayer<T>(child)) return found;
    }
    return nullptr;
}

template <class T>
T* runningLayer() {
    return findLayer<T>(eng::Director::getInstance().getRunningScene());
}

// The scene the pending or showing loading scene is to build; None when no change was asked for.
inline GameNumber requestedScene() {
    eng::Director& director = eng::Director::getInstance();
    Loading* loading = findLayer<Loading>(director.getNextScene());
    if (!loading) loading = findLayer<Loading>(director.getRunningScene());
    return loading ? loading->getGameNumber() : GameNumber::None;
}

// Steps until no scene change is under way, so the test ends on the scene it asked for.
inline void settle(Harness& harness) {
    EXPECT_TRUE(harness.runUntil([] { return !Loading::isChangeInProgress(); }, 10))
        << "a scene change hangs";
}

// The file names (without folder and extension) of every clip and music the audio engine started.
inline std::vector<std::string> playedSounds(const Harness& harness) {
    std::vector<std::string> names;
    for (const eng::AudioCall& call : harness.audio().callsOf(eng::AudioCallKind::Play))
        names.push_back(TQUtils::getEffectKeyByFileName(call.path));
    return names;
}

inline int countPlayed(const Harness& harness, const std::vector<std::string>& names) {
    int n = 0;
    for (const std::string& played : playedSounds(harness)) {
        for (const std::string& name : names)
            n += played == name;
    }
    return n;
}

// Files found before the pack's own for as long as the object lives.
class PackOverride {
public:
    PackOverride() : saved_(eng::FileUtils::getInstance().searchPaths()) {
        eng::FileUtils::getInstance().addSearchPath(dir_.path(), true);
        eng::FileUtils::getInstance().purgeCachedEntries();
    }
    ~PackOverride() {
        eng::FileUtils::getInstance().setSearchPaths(saved_);
        eng::FileUtils::getInstance().purgeCachedEntries();
    }
    PackOverride(const PackOverride&) = delete;
    PackOverride& operator=(const PackOverride&) = delete;

    void write(const std::string& name, const std::string& bytes) {
        dir_.write(name, bytes);
        eng::FileUtils::getInstance().purgeCachedEntries();
    }
    // The sample pack's file, as text.
    static std::string sample(const std::string& name) {
        auto text = eng::FileUtils::getInstance().getStringFromFile(MIVEL_BINARY_DIR "/assets/" + name);
        EXPECT_TRUE(text) << name;
        return text.value_or("");
    }

private:
    eng::testing::TempDir dir_;
    std::vector<std::string> saved_;
};

}  // namespace mivel::test
