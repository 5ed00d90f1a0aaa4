// Shared names and globals of the shell.
#pragma once

#include <string>

// Visible size divided by the design size, set once at launch.
extern float TO_SCALE_WIDTH;
extern float TO_SCALE_HEIGHT;

namespace Common {

// "P" and the mini-game index with at least three digits: 7 gives "P007".
std::string getGameName(int miniGameIndex);
// The number after the first character: "P010" gives 10; an empty text gives 0.
int getGameNumber(const std::string& text);

}  // namespace Common
