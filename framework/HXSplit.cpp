// The list splitter the sound rows are read with.
#include "framework/HXSplit.h"

namespace hx {

void split(const std::string& text, const std::string& separator, std::vector<std::string>& out) {
    if (separator.empty()) {
        out.push_back(text);
        return;
    }
    size_t start = 0;
    for (size_t at = text.find(separator); at != std::string::npos; at = text.find(separator, start)) {
        out.push_back(text.substr(start, at - start));
        start = at + separator.size();
    }
    out.push_back(text.substr(start));
}

}  // namespace hx
