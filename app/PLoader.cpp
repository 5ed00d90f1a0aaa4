// PLoader: the registry map and look-ups by game number.
#include "app/PLoader.h"

std::map<GameNumber, PLoader*>*& PLoader::loaderMap() {
    static std::map<GameNumber, PLoader*>* map =
        nullptr;  // constant-initialised: safe before any constructor
    return map;
}

PLoader::PLoader(GameNumber number, CreateSceneFunc create, AsyncLoadFunc asyncLoad)
    : number_(number), create_(create), asyncLoad_(asyncLoad) {
    auto*& map = loaderMap();
    if (!map) map = new std::map<GameNumber, PLoader*>();
    map->emplace(number, this);  // an existing entry stays
}

PLoader* PLoader::getLoader(GameNumber number) {
    auto* map = loaderMap();
    if (!map) return nullptr;
    auto it = map->find(number);
    return it == map->end() ? nullptr : it->second;
}
