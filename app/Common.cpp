// The scale globals and the conversions between mini-game numbers and their names.
#include "app/Common.h"

#include <cstdlib>

#include "kit/TQUtils.h"

float TO_SCALE_WIDTH = 1.0f;
float TO_SCALE_HEIGHT = 1.0f;

namespace Common {

std::string getGameName(int miniGameIndex) {
    return TQUtils::stringAddInt("P", miniGameIndex, 3);
}

int getGameNumber(const std::string& text) {
    return text.empty() ? 0 : std::atoi(text.c_str() + 1);
}

}  // namespace Common
