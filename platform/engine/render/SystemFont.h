// The font labels fall back on: the system font, found by searching the system's font folder (no fontconfig).
//
// The search prefers DejaVu Sans (the scripts install fonts-dejavu-core) where Debian puts it, then a
// DejaVuSans.ttf anywhere in the folder, then the first TrueType or OpenType file in path order, so the
// choice is the same on every run of a machine. The answer is looked up once per process; empty when the
// folder holds no font.
#pragma once

#include <string>

namespace eng {

const std::string& systemFontPath();

}  // namespace eng
