// The game's registries as one JSON document: what `mivel --list-needs` prints and the sample-pack generator
// reads, so that no table the code holds is copied by hand.
//
//     {"files":      [{"file": "game/json/welcome.json", "kind": "layout"}, ...],
//      "nodes":      [{"layout": "...", "node": "start", "kind": "button"}, ...],
//      "animations": [{"of": "layout" | "skeleton" | "layout skeleton", "file": "...", "name": "...",
//                      "node": "..."}, ...],
//      "skins":      [{"file": "game/skeleton/title/title", "name": "dusk"}, ...],
//      "soundKeys":  ["Common:button", ...],
//      "soundTable": [{"key": "Common:put", "files": ["sound/Common_put.mp3"], "maxTime": 0.3, "delay": 0,
//                      "loop": false, "blockers": ["Common:put"]}, ...]}
//
// Each need appears once, in the order the handles were made; "soundKeys" are the keys the code plays and
// "soundTable" every row of the sound table in table order. Numbers are written as the shortest text that
// reads back as the same float.
#pragma once

#include <string>

namespace needs {

std::string listJson();

}  // namespace needs
