// TQAssetNeeds: the three process-wide lists and the registrations that fill them.
#include "kit/TQAssetNeeds.h"

namespace {

// Function-local statics: registrations from other files may run before this file's globals exist.
std::vector<TQFileNeed>& fileList() {
    static std::vector<TQFileNeed> list;
    return list;
}
std::vector<TQNodeNeed>& nodeList() {
    static std::vector<TQNodeNeed> list;
    return list;
}
std::vector<TQNameNeed>& nameList() {
    static std::vector<TQNameNeed> list;
    return list;
}

}  // namespace

void TQAssetNeeds::addFile(TQFileNeed need) { fileList().push_back(std::move(need)); }
void TQAssetNeeds::addNode(TQNodeNeed need) { nodeList().push_back(std::move(need)); }
void TQAssetNeeds::addName(TQNameNeed need) { nameList().push_back(std::move(need)); }
const std::vector<TQFileNeed>& TQAssetNeeds::files() { return fileList(); }
const std::vector<TQNodeNeed>& TQAssetNeeds::nodes() { return nodeList(); }
const std::vector<TQNameNeed>& TQAssetNeeds::names() { return nameList(); }

TQAssetNeeds::Registration::Registration(std::initializer_list<TQFileNeed> files,
                                         std::initializer_list<TQNodeNeed> nodes,
                                         std::initializer_list<TQNameNeed> names) {
    for (const TQFileNeed& f : files) addFile(f);
    for (const TQNodeNeed& n : nodes) addNode(n);
    for (const TQNameNeed& n : names) addName(n);
}
