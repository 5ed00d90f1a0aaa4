// The registries as JSON: the needs of every handle, each once, and the sound table.
#include "app/NeedsList.h"

#include <charconv>
#include <cstdio>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

#include "app/SoundTemplate.h"
#include "framework/HXSplit.h"
#include "kit/TQAssetNeeds.h"

namespace needs {
namespace {

// A JSON string: quotes, backslashes and control characters escaped; other bytes pass as they are (UTF-8).
std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", c);
            out += escape;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string number(float value) {
    char buffer[32];
    // Without a precision, to_chars writes the shortest text that reads back as the same float,
    // whatever the locale: 0.1f gives 0.1 and not 0.10000000149. It adds no terminator, so
    // result.ptr marks the end.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string list(const std::vector<std::string>& items) {
    std::string out = "[";
    for (size_t i = 0; i < items.size(); ++i)
        out += (i ? ", " : "") + quoted(items[i]);
    return out + "]";
}

// One JSON object per line inside the array, so a diff of two dumps reads line by line.
class Array {
public:
    // Writes straight into the caller's string, so one array must be closed before the next is
    // opened or anything else is appended.
    Array(std::string& out, const char* name) : out_(out) {
        out_ += std::string("  ") + quoted(name) + ": [";
    }
    void add(const std::string& item) {
        // The separator goes in front of an item, so add() need not know whether another one
        // follows.
        out_ += (first_ ? "\n    " : ",\n    ") + item;
        first_ = false;
    }
    // An array without items closes on its own line as []. The last member of the object must pass
    // true, since JSON allows no comma after it.
    void close(bool last) { out_ += std::string(first_ ? "]" : "\n  ]") + (last ? "\n" : ",\n"); }

private:
    std::string& out_;
    bool first_ = true;
};

const char* animationOf(TQNameNeed::Kind kind) {
    switch (kind) {
        case TQNameNeed::Kind::LayoutAnimation:
            return "layout";
        case TQNameNeed::Kind::SkeletonAnimation:
            return "skeleton";
        case TQNameNeed::Kind::LayoutSkeletonAnimation:
            return "layout skeleton";
        case TQNameNeed::Kind::SkeletonSkin:
        case TQNameNeed::Kind::SkeletonBone:
        case TQNameNeed::Kind::SkeletonSlot:
            // The part kinds are listed instead of a default, so a compiler can warn when a new
            // kind is left out of the switch.
            break;
    }
    return "";
}

// Skins, bones and slots are written in arrays of their own, after the animations.
bool isSkeletonPart(TQNameNeed::Kind kind) {
    return kind == TQNameNeed::Kind::SkeletonSkin || kind == TQNameNeed::Kind::SkeletonBone ||
           kind == TQNameNeed::Kind::SkeletonSlot;
}

}  // namespace

std::string listJson() {
    const TQNeedList needs = TQAssetNeeds::collect();
    std::string out = "{\n";

    Array files(out, "files");
    std::set<std::string> seenFiles;
    for (const TQFileNeed& need : needs.files) {
        // Only the file name decides what a duplicate is: a file needed under two kinds appears
        // once, with the kind of its first need.
        if (!seenFiles.insert(need.file).second) continue;
        files.add("{\"file\": " + quoted(need.file) +
                  ", \"kind\": " + quoted(TQAssetNeeds::kindName(need.kind)) + "}");
    }
    files.close(false);

    Array nodes(out, "nodes");
    std::set<std::tuple<std::string, std::string, TQNodeKind>> seenNodes;
    for (const TQNodeNeed& need : needs.nodes) {
        // Here the kind is part of the identity, so one node needed as two kinds gives two
        // entries.
        if (!seenNodes.insert({need.layout, need.node, need.kind}).second) continue;
        nodes.add("{\"layout\": " + quoted(need.layout) + ", \"node\": " + quoted(need.node) +
                  ", \"kind\": " + quoted(TQAssetNeeds::kindName(need.kind)) + "}");
    }
    nodes.close(false);

    Array animations(out, "animations");
    std::set<std::tuple<TQNameNeed::Kind, std::string, std::string, std::string>> seenNames;
    std::vector<const TQNameNeed*> parts;  // written after the animations, from the same list
    for (const TQNameNeed& need : needs.names) {
        if (!seenNames.insert({need.kind, need.file, need.name, need.node}).second) continue;
        if (isSkeletonPart(need.kind)) {
            // Points into needs.names, which is const and lives until the function returns, so the
            // pointers hold for the passes below.
            parts.push_back(&need);
            continue;
        }
        animations.add("{\"of\": " + quoted(animationOf(need.kind)) + ", \"file\": " + quoted(need.file) +
                       ", \"name\": " + quoted(need.name) + ", \"node\": " + quoted(need.node) + "}");
    }
    animations.close(false);

    // Goes over the parts once for each kind, because the arrays share one output string and
    // cannot be filled side by side. A kind without parts still gets its empty array.
    for (auto [kind, name] : {std::pair{TQNameNeed::Kind::SkeletonSkin, "skins"},
                              std::pair{TQNameNeed::Kind::SkeletonBone, "bones"},
                              std::pair{TQNameNeed::Kind::SkeletonSlot, "slots"}}) {
        Array array(out, name);
        for (const TQNameNeed* need : parts) {
            if (need->kind == kind)
                array.add("{\"file\": " + quoted(need->file) + ", \"name\": " + quoted(need->name) + "}");
        }
        array.close(false);
    }

    std::vector<std::string> keys;
    std::set<std::string> seenKeys;
    for (const TQSoundNeed& need : needs.sounds) {
        // The set only detects repeats; the vector keeps the keys in the order of their first
        // need.
        if (seenKeys.insert(need.key).second) keys.push_back(need.key);
    }
    out += "  \"soundKeys\": " + list(keys) + ",\n";

    Array table(out, "soundTable");
    // Reads the rows directly and not through the keyed storage, so they come in table order, and
    // a key that occurs twice is written twice.
    for (const SoundTemplate& row : SoundTemplate::tableRows()) {
        std::vector<std::string> rowFiles, blockers;
        hx::split(row.files, ":", rowFiles);
        // An empty field skips the split, so a sound without blockers is written with [].
        if (!row.blockers.empty()) hx::split(row.blockers, ",", blockers);
        table.add("{\"key\": " + quoted(row.name) + ", \"files\": " + list(rowFiles) +
                  ", \"maxTime\": " + number(row.maxTime) + ", \"delay\": " + number(row.delay) +
                  ", \"loop\": " + (row.loop ? "true" : "false") + ", \"blockers\": " + list(blockers) + "}");
    }
    table.close(true);
    return out + "}\n";
}

}  // namespace needs
