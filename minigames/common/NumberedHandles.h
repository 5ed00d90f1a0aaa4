// Handles for families of numbered names: files such as "game/P004/ui/fish003.png" for kinds 1 to 6, and
// layout nodes such as "water_01" to "water_15". One declaration registers every member of the family with
// the asset checker; the look-up builds the name from the number with the zero-padded width of the family.
#pragma once

#include <deque>
#include <string>

#include "kit/TQHandles.h"

namespace MiniGame {

// prefix + number zero-padded to width + suffix ("water_" and 7 with width 2 is "water_07").
std::string numberedName(const char* prefix, int width, int number, const char* suffix = "");

// Files prefix + number (zero-padded to width) + suffix, for every number from first to last.
class NumberedFiles : public TQAssetNeed {
public:
    NumberedFiles(const char* prefix, const char* suffix, int width, int first, int last, TQAssetKind kind)
        : prefix_(prefix), suffix_(suffix), width_(width), first_(first), last_(last), kind_(kind) {}
    // The member's path; a number outside the family is logged and still answers its name, so a missing file
    // is reported where it is opened.
    std::string path(int number) const;
    int first() const { return first_; }
    int last() const { return last_; }
    void addTo(TQNeedList& list) const override;

private:
    const char* prefix_;
    const char* suffix_;
    int width_, first_, last_;
    TQAssetKind kind_;
};

// Layout nodes prefix + number (zero-padded to width) + suffix of one layout, looked up as T.
template <class T>
class NumberedNodes {
public:
    NumberedNodes(const TQLayoutFile& layout, const char* prefix, int width, int first, int last,
                  const char* suffix = "")
        : first_(first), last_(last) {
        for (int n = first; n <= last; ++n)
            handles_.emplace_back(layout,
                                  names_.emplace_back(numberedName(prefix, width, n, suffix)).c_str());
    }
    // The node of that number in the layout; null (logged by the look-up) when the layout lacks it, and null
    // without a line for a number outside the family.
    T* in(const TQLayerJson* layout, int number) const {
        if (number < first_ || number > last_) return nullptr;
        return handles_[size_t(number - first_)].in(layout);
    }
    const TQLayoutNode<T>& handle(int number) const { return handles_[size_t(number - first_)]; }
    int first() const { return first_; }
    int last() const { return last_; }

private:
    int first_, last_;
    std::deque<std::string> names_;  // stable addresses for the handles' names
    std::deque<TQLayoutNode<T>> handles_;
};

}  // namespace MiniGame
