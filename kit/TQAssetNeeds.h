// What the code asks of an asset pack: the files it opens and the nodes, animations and skins it looks up in them.
//
// Code that names an asset registers the need next to the look-up (a namespace-scope TQAssetNeeds::Registration
// in the same source file), so the asset checker reads the list from the code instead of a second copy kept by
// hand. Registration is safe during static initialisation.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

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

// An editor animation of a layout; an animation or skin of a skeleton (file without extension); or an animation
// of the skeleton a layout's node shows (file = the layout, node = the node's name).
struct TQNameNeed {
    enum class Kind { LayoutAnimation, SkeletonAnimation, SkeletonSkin, LayoutSkeletonAnimation };
    Kind kind;
    std::string file;
    std::string name;
    std::string node;
};

class TQAssetNeeds {
public:
    static void addFile(TQFileNeed need);
    static void addNode(TQNodeNeed need);
    static void addName(TQNameNeed need);
    static const std::vector<TQFileNeed>& files();
    static const std::vector<TQNodeNeed>& nodes();
    static const std::vector<TQNameNeed>& names();

    struct Registration {
        Registration(std::initializer_list<TQFileNeed> files, std::initializer_list<TQNodeNeed> nodes = {},
                     std::initializer_list<TQNameNeed> names = {});
    };
};
