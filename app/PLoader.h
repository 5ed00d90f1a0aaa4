// The scene registry: one record per game number with the functions that build the scene and, for scenes that
// need it, start its asynchronous preloading.
//
// Each scene's source file defines one PLoader at namespace scope; its constructor registers it. The map is
// made on first registration, so the order in which files are initialised does not matter. The first
// registration of a number stays; a second one is ignored.
#pragma once

#include <map>

#include "app/GameNumber.h"

namespace eng {
class Scene;
}

class PLoader {
public:
    using CreateSceneFunc = eng::Scene* (*)(void* parameter);
    using AsyncLoadFunc = bool (*)();

    PLoader(GameNumber number, CreateSceneFunc create, AsyncLoadFunc asyncLoad);

    static PLoader* getLoader(GameNumber number);

    GameNumber getGameNumber() const { return number_; }
    CreateSceneFunc getCreateSceneSelector() const { return create_; }
    AsyncLoadFunc getAsyncLoadSceneSelector() const { return asyncLoad_; }

private:
    static std::map<GameNumber, PLoader*>*& loaderMap();

    GameNumber number_;
    CreateSceneFunc create_;
    AsyncLoadFunc asyncLoad_;
};
