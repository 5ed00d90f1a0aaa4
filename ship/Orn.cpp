// Ornament pictures and their saved keys.
#include "ship/Orn.h"

#include "kit/TQLog.h"
#include "platform/engine/base/Ref.h"
#include "platform/engine/data/UserDefaults.h"
#include "ship/ShipMarks.h"

namespace {

// Creates ornament pictures and moves their position, file name and identifier to and from the
// saved defaults, one key for each value. The callers supply the keys, so the same key must be
// used for writing and reading. A failed write is logged and not reported to the caller.
eng::UserDefaults& store() {
    return eng::UserDefaults::getInstance();
}

void saveFloat(const std::string& key, float value) {
    if (!store().setFloatForKey(key, value)) TQ_LOG("could not save %s", key.c_str());
}

}  // namespace

Orn* Orn::create(const std::string& file) {
    Orn* orn = eng::createWith<Orn>([&](Orn& o) { return o.initWithFile(file); });
    if (!orn) {
        TQ_LOG("no ornament picture %s", file.c_str());
        return nullptr;
    }
    orn->setUserTag(ShipMarks::kResting);
    return orn;
}

// Also stores the bone's x, under the same key with the suffix added: key "a" goes with
// "a_boneOffset". m_boneOffset must therefore be up to date before saving.
void Orn::saveOrnPositionX(const std::string& xKey, const eng::Vec2& position) {
    saveFloat(xKey, position.x);
    saveFloat(xKey + kBoneOffsetSuffix, m_boneOffset.x);
}

void Orn::saveOrnPositionY(const std::string& yKey, const eng::Vec2& position) {
    saveFloat(yKey, position.y);
    saveFloat(yKey + kBoneOffsetSuffix, m_boneOffset.y);
}

void Orn::saveOrnPosition(const std::string& xKey, const std::string& yKey, const eng::Vec2& position) {
    saveOrnPositionX(xKey, position);
    saveOrnPositionY(yKey, position);
}

eng::Vec2 Orn::getOrnPosition(const std::string& xKey, const std::string& yKey) {
    return {store().getFloatForKey(xKey, 0), store().getFloatForKey(yKey, 0)};
}

void Orn::saveOrnFileName(const std::string& key, const std::string& file) {
    if (!store().setStringForKey(key, file)) TQ_LOG("could not save %s", key.c_str());
}

std::string Orn::getOrnFileName(const std::string& key) {
    return store().getStringForKey(key, "");
}

void Orn::saveOrnID(const std::string& key, int id) {
    if (!store().setIntegerForKey(key, id)) TQ_LOG("could not save %s", key.c_str());
}

// -1 means that nothing was saved, the same value an ornament without an identifier carries.
int Orn::getOrnID(const std::string& key) {
    return store().getIntegerForKey(key, -1);
}

// Counterpart of saveOrnPosition. Without it a reloaded ornament would be shifted by the bone's
// whole position instead of its movement since the ornament was put down.
void Orn::readBondOffset(const std::string& xKey, const std::string& yKey) {
    m_boneOffset = {store().getFloatForKey(xKey + kBoneOffsetSuffix, 0),
                    store().getFloatForKey(yKey + kBoneOffsetSuffix, 0)};
}
