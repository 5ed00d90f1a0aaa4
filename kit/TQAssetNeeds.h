// What the code asks of an asset pack: the files it opens, the nodes, animations and skins it looks up in
// them, and the sound keys it plays.
//
// The needs are not written down a second time: every handle of kit/TQHandles.h is one, and this registry
// reads them from the handles when asked (after static initialisation, so the order in which source files
// are initialised does not matter). The asset checker, `mivel --list-needs` and the tests read `collect()`.
#pragma once

#include <string>
#include <vector>

namespace eng {
class Node;
}

// PhysicsBodies: a property list read as a physics body file; the checker reports the bodies and fixtures it
// refuses.
enum class TQAssetKind { Layout, Image, Skeleton, Sound, PropertyList, PhysicsBodies, Font, Any };
// The kit type a layout look-up expects; Any accepts every node.
enum class TQNodeKind { Any, Sprite, Button, ImageView, Layer, Skeleton, Label, ScrollLayer };

struct TQFileNeed {
    std::string file;
    TQAssetKind kind;
};

struct TQNodeNeed {
    std::string layout;
    std::string node;
    TQNodeKind kind;
};

// An editor animation of a layout; an animation, skin, bone or slot of a skeleton (file without extension);
// or an animation of the skeleton a layout's node shows (file = the layout, node = the node's name).
struct TQNameNeed {
    enum class Kind {
        LayoutAnimation,
        SkeletonAnimation,
        SkeletonSkin,
        LayoutSkeletonAnimation,
        SkeletonBone,
        SkeletonSlot
    };
    Kind kind;
    std::string file;
    std::string name;
    std::string node;
};

// A sound key ("Group:name") the code plays; the sound table must have a row for it.
struct TQSoundNeed {
    std::string key;
};

struct TQNeedList {
    std::vector<TQFileNeed> files;
    std::vector<TQNodeNeed> nodes;
    std::vector<TQNameNeed> names;
    std::vector<TQSoundNeed> sounds;
};

// The base of every handle: it lists itself while it exists. Handles live at namespace scope or as static
// members, so they exist from static initialisation to the end of the program.
class TQAssetNeed {
public:
    TQAssetNeed(const TQAssetNeed&) = delete;
    TQAssetNeed& operator=(const TQAssetNeed&) = delete;
    virtual void addTo(TQNeedList& list) const = 0;

protected:
    TQAssetNeed();
    virtual ~TQAssetNeed();

private:
    friend class TQAssetNeeds;
    TQAssetNeed* next_ = nullptr;
};

class TQAssetNeeds {
public:
    // Every need of every handle that exists, in the order the handles were made (one source file's handles
    // in declaration order). A need two handles share is listed twice; readers take each once.
    static TQNeedList collect();

    // Whether a node is of the kit type a look-up of `kind` expects, and that type's name ("button").
    static bool nodeHasKind(eng::Node* node, TQNodeKind kind);
    static const char* kindName(TQNodeKind kind);
    static const char* kindName(TQAssetKind kind);
};
