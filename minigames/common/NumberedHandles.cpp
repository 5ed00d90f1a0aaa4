// NumberedHandles: the names of a numbered family and their registration.
#include "minigames/common/NumberedHandles.h"

#include "kit/TQLog.h"
#include "minigames/common/_DL.h"

namespace MiniGame {

std::string numberedName(const char* prefix, int width, int number, const char* suffix) {
    return prefix + _DL::num_to_string(number, width) + suffix;
}

// Builds the name with the same prefix, width and suffix as addTo(), so what is looked up matches
// what was registered.
std::string NumberedFiles::path(int number) const {
    if (number < first_ || number > last_)
        TQ_LOG("%s..%s: %d is outside %d to %d", prefix_, suffix_, number, first_, last_);
    return numberedName(prefix_, width_, number, suffix_);
}

void NumberedFiles::addTo(TQNeedList& list) const {
    // Both ends are included: 1 to 6 registers six files, and a first above last registers none.
    for (int n = first_; n <= last_; ++n)
        list.files.push_back({numberedName(prefix_, width_, n, suffix_), kind_});
}

}  // namespace MiniGame
