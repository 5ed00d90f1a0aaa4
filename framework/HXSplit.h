// Cutting a joined list (file paths joined by ":", keys joined by ",") into its pieces.
#pragma once

#include <string>
#include <vector>

namespace hx {

// Appends every piece of `text` between separators to `out`, in order: empty pieces and the piece after the
// last separator included, so "" gives one empty piece and "a:" gives "a" and "". An empty separator appends
// the text.
void split(const std::string& text, const std::string& separator, std::vector<std::string>& out);

}  // namespace hx
