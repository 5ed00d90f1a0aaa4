// PackChecker: walking the pack, parsing each kind of file, and trying every registered need against it.
#include "tools/asset-check/PackChecker.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <set>

#include "app/SoundTemplate.h"
#include "kit/TQAssetNeeds.h"
#include "kit/TQLayerJson1x.h"
#include "kit/TQSkeletonAnimation.h"
#include "minigames/common/PhysicsBodyFile.h"
#include "platform/engine/audio/ClipDuration.h"
#include "platform/engine/data/FileUtils.h"
#include "platform/engine/data/Image.h"
#include "platform/engine/data/Json.h"
#include "platform/engine/data/Plist.h"
#include "platform/skeleton/Atlas.h"
#include "platform/skeleton/AttachmentLoader.h"
#include "platform/skeleton/SkeletonData.h"
#include "platform/skeleton/SkeletonJson.h"

namespace fs = std::filesystem;

namespace {

// The dot is kept and the letters are lowered, so "ui/Hero.PNG" gives ".png" and a name without a
// dot gives an empty string.
std::string extensionOf(const std::string& path) {
    std::string ext = fs::path(path).extension().string();
    // The cast matters: std::tolower is undefined for negative values, which a plain char can hold
    // for non-ASCII bytes.
    for (char& c : ext)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return ext;
}

// Cuts at the last dot of the whole path, folder names included, so the file name itself must have
// an extension. checkJson relies on that to turn "ui/hero.json" into "ui/hero".
std::string withoutExtension(const std::string& path) {
    size_t dot = path.rfind('.');
    return dot == std::string::npos ? path : path.substr(0, dot);
}

}  // namespace

PackChecker::PackChecker(std::string root) : root_(std::move(root)) {
    if (!root_.empty() && root_.back() != '/') root_ += '/';
    // FileUtils is shared by the whole process, so this root also serves the relative names used
    // by the checks below. With two checkers alive, the one built last decides the root.
    eng::FileUtils::getInstance().setResourceRoot(root_);
    eng::FileUtils::getInstance().purgeCachedEntries();
}

// Appends without looking for repeats; a caller that may meet the same fault twice has to filter
// it, as needFile does in checkNeeds.
void PackChecker::problem(const std::string& file, const std::string& what) {
    problems_.push_back(file + ": " + what);
}

// Names are gathered and sorted before any file is parsed, so the order of the problems does not
// depend on the order in which the directory is listed.
void PackChecker::checkEveryFile() {
    std::error_code ec;
    std::vector<std::string> files;
    for (auto it = fs::recursive_directory_iterator(root_, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file()) continue;
        std::string relative = fs::relative(it->path(), root_).string();
        // Tests only the first character of the path relative to the root: ".cache/a.png" is
        // skipped, while "ui/.a.png" is kept.
        if (relative.rfind('.', 0) == 0) continue;  // the generator's own bookkeeping
        files.push_back(relative);
    }
    // A listing error ends the walk, but the files found up to then are still checked below.
    if (ec) problem(root_, "cannot be listed: " + ec.message());
    std::sort(files.begin(), files.end());
    for (const std::string& f : files)
        checkFile(f);
}

void PackChecker::checkFile(const std::string& relative) {
    // Counts files with an unknown extension too, although none of the branches below parses them.
    ++filesChecked_;
    std::string ext = extensionOf(relative);
    eng::FileUtils& files = eng::FileUtils::getInstance();
    if (ext == ".png" || ext == ".jpg" || ext == ".jpeg") {
        eng::Image image;
        if (!image.initWithFile(relative)) problem(relative, "not a readable picture");
    } else if (ext == ".plist") {
        std::string error;
        if (!eng::PlistValue::parseFile(relative, &error)) problem(relative, "not a property list: " + error);
    } else if (ext == ".json") {
        checkJson(relative);
    } else if (ext == ".atlas") {
        std::string error;
        if (!skel::Atlas::loadFile(relative, {}, &error)) problem(relative, "not an atlas: " + error);
    } else if (ext == ".mp3" || ext == ".wav") {
        auto bytes = files.getDataFromFile(relative);
        if (!bytes || !eng::clipDurationSeconds(*bytes)) problem(relative, "not a playable sound");
    }
}

// Parses the text, then goes further only for skeleton exports. Other JSON passes once it parses;
// layouts the code names are built later, in checkLayoutNeeds.
void PackChecker::checkJson(const std::string& relative) {
    auto text = eng::FileUtils::getInstance().getDataFromFile(relative);
    std::string error;
    auto doc = text ? eng::JsonDocument::parse(
                          std::string_view(reinterpret_cast<const char*>(text->data()), text->size()),
                          relative, &error)
                    : nullptr;
    // The document is null both when the bytes could not be read and when parsing failed. Only a
    // parse fills in the error, hence the separate "unreadable" text.
    if (!doc) {
        problem(relative, "not JSON: " + (text ? error : std::string("unreadable")));
        return;
    }
    const eng::JsonValue& root = doc->root();
    // Both keys must be at the root for the file to count as a skeleton. Its atlas is then
    // expected beside it under the same base name.
    if (root.has("skeleton") && root.has("bones")) {
        std::string atlas = withoutExtension(relative) + ".atlas";
        if (!eng::FileUtils::getInstance().isFileExist(atlas)) {
            problem(relative, "skeleton without its atlas " + atlas);
            return;
        }
        checkSkeleton(relative, atlas);
    }
}

void PackChecker::checkSkeleton(const std::string& relative, const std::string& atlasFile) {
    std::string error;
    auto atlas = skel::Atlas::loadFile(atlasFile, {}, &error);
    if (!atlas) return;  // reported with the atlas itself
    // Atlas, loader and reader are declared in the order they depend on each other, so they are
    // destroyed in reverse and the atlas outlives both its users.
    skel::AtlasAttachmentLoader loader(*atlas);
    skel::SkeletonJson reader(loader);
    auto data = reader.readFile(relative);
    if (!data) problem(relative, "not a readable skeleton: " + reader.error());
}

// Several branches here skip unreadable files silently because checkEveryFile reports them, so run
// both for a full result.
void PackChecker::checkNeeds() {
    eng::FileUtils& files = eng::FileUtils::getInstance();
    std::set<std::string> reported;
    // Reports a missing file once, with the first reason given. A sound named by both the sound
    // table and the code is listed only as "the sound table plays it".
    auto needFile = [&](const std::string& file, const std::string& why) {
        if (files.isFileExist(file) || !reported.insert(file).second) return;
        problem(file, "missing (" + why + ")");
    };
    const TQNeedList needs = TQAssetNeeds::collect();
    for (const std::string& sound : SoundTemplate::tableFiles())
        needFile(sound, "the sound table plays it");
    for (const TQFileNeed& need : needs.files) {
        needFile(need.file, "the code opens it");
        if (need.kind == TQAssetKind::PhysicsBodies) checkPhysicsBodies(need.file);
    }
    checkSoundKeys(needs);
    checkLayoutNeeds(needs);
    for (const TQNameNeed& need : needs.names) {
        if (need.kind == TQNameNeed::Kind::LayoutAnimation ||
            need.kind == TQNameNeed::Kind::LayoutSkeletonAnimation) {
            continue;  // checked with the layout's nodes
        }
        // For skeleton needs the file is a base name: "hero" stands for "hero.json" and
        // "hero.atlas".
        std::string json = need.file + ".json", atlasFile = need.file + ".atlas";
        if (!files.isFileExist(json) || !files.isFileExist(atlasFile)) {
            // Adds a line only if the JSON is missing. When just the atlas is absent, needFile
            // finds the JSON and stays quiet; checkJson reports that pair.
            needFile(json, "the code plays it");
            continue;
        }
        auto atlas = skel::Atlas::loadFile(atlasFile);
        if (!atlas) continue;
        skel::AtlasAttachmentLoader loader(*atlas);
        skel::SkeletonJson reader(loader);
        auto data = reader.readFile(json);
        if (!data) continue;
        // Holds the message up to the opening quote; the name and closing quote are added after
        // the switch, giving for example "no skin 'red'". Null means the name was found.
        const char* what = nullptr;
        switch (need.kind) {
            case TQNameNeed::Kind::SkeletonAnimation:
                if (!data->findAnimation(need.name)) what = "no animation '";
                break;
            case TQNameNeed::Kind::SkeletonSkin:
                if (!data->findSkin(need.name)) what = "no skin '";
                break;
            case TQNameNeed::Kind::SkeletonBone:
                if (!data->findBone(need.name)) what = "no bone '";
                break;
            // Every remaining kind is looked up as a slot, so a new kind needs its own case or an
            // early skip.
            default:
                if (!data->findSlot(need.name)) what = "no slot '";
                break;
        }
        if (what) problem(json, what + need.name + "'");
    }
}

void PackChecker::checkPhysicsBodies(const std::string& file) {
    auto plist =
        eng::FileUtils::getInstance().isFileExist(file) ? eng::PlistValue::parseFile(file) : std::nullopt;
    if (!plist) return;  // missing or unreadable: reported already
    auto bodies = PhysicsBodyFile::read(*plist, file);
    if (!bodies) {
        problem(file, "not a physics body file");
        return;
    }
    // A file can be accepted as a whole and still have refused entries; each one becomes its own
    // problem line.
    for (const std::string& line : bodies->refused)
        problem(file, line);
}

// Compares keys with row names only; whether the files behind the table exist is tested in
// checkNeeds.
void PackChecker::checkSoundKeys(const TQNeedList& needs) {
    std::set<std::string> table;
    for (const SoundTemplate& row : SoundTemplate::tableRows())
        table.insert(row.name);
    for (const TQSoundNeed& need : needs.sounds) {
        if (!table.count(need.key)) problem("sound table", "no key '" + need.key + "' (the code plays it)");
    }
}

void PackChecker::checkLayoutNeeds(const TQNeedList& needs) {
    // Each layout is built once, as the game builds it, and every look-up the code makes is tried on it.
    std::map<std::string, eng::RefPtr<TQLayerJson1x>> layouts;
    // try_emplace inserts a null entry first, so a layout is created only on its first request. A
    // failed one stays null in the map and is reported once, however many needs name it. The map
    // owns the layouts, so the returned pointer is good until this function ends.
    auto layoutFor = [&](const std::string& file) -> TQLayerJson1x* {
        auto [it, inserted] = layouts.try_emplace(file);
        if (inserted) {
            it->second = TQLayerJson1x::create(file);
            if (!it->second) problem(file, "not a readable layout (the code builds it)");
        }
        return it->second.get();
    };
    for (const TQNodeNeed& need : needs.nodes) {
        TQLayerJson1x* layout = layoutFor(need.layout);
        if (!layout) continue;
        eng::Node* node = layout->getSubNode(need.node);
        if (!node) {
            problem(need.layout, "no node '" + need.node + "'");
        } else if (!TQAssetNeeds::nodeHasKind(node, need.kind)) {
            problem(need.layout, "node '" + need.node + "' is not a " + TQAssetNeeds::kindName(need.kind));
        }
    }
    // Second half of the split in checkNeeds: that loop skips the two layout kinds, and this one
    // handles only them.
    for (const TQNameNeed& need : needs.names) {
        if (need.kind == TQNameNeed::Kind::LayoutAnimation) {
            TQLayerJson1x* layout = layoutFor(need.file);
            if (layout && !layout->getAnimation(need.name))
                problem(need.file, "no animation '" + need.name + "'");
        } else if (need.kind == TQNameNeed::Kind::LayoutSkeletonAnimation) {
            TQLayerJson1x* layout = layoutFor(need.file);
            TQSkeletonAnimation* skeleton = layout ? layout->getSubSkeleton(need.node) : nullptr;
            // Separates a layout that failed to build, already reported by layoutFor, from one
            // that lacks the skeleton node. Without it the failure would also show up as a missing
            // node.
            if (!layout) continue;
            if (!skeleton) {
                problem(need.file, "no skeleton node '" + need.node + "'");
            } else if (!skeleton->getAnimation(need.name)) {
                problem(need.file,
                        "the skeleton of '" + need.node + "' has no animation '" + need.name + "'");
            }
        }
    }
}
