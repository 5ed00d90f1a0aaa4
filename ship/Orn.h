// An ornament: a picture the player puts on a ship's ornament layer, which rocks with the layer's bone "bone"
// and is remembered in the saved defaults under its record identifier.
//
// Its node tag is its identifier (-1 until it has one); its user tag says it rests (111111) or is held
// (111112). `m_boneOffset` is where the bone was, in the layer's space, when the ornament was last put down;
// the ornament is drawn at its saved position moved by how far the bone has gone since.
//
// The key helpers write one value each and the store saves itself on every write.
#pragma once

#include <string>

#include "kit/TQSprite.h"

class Orn : public TQSprite {
public:
    static constexpr const char* kBoneOffsetSuffix = "_boneOffset";

    // Null when the picture cannot be loaded.
    static Orn* create(const std::string& file);

    eng::Vec2 m_boneOffset;

    void saveOrnPositionX(const std::string& xKey, const eng::Vec2& position);
    void saveOrnPositionY(const std::string& yKey, const eng::Vec2& position);
    void saveOrnPosition(const std::string& xKey, const std::string& yKey, const eng::Vec2& position);
    static eng::Vec2 getOrnPosition(const std::string& xKey, const std::string& yKey);
    static void saveOrnFileName(const std::string& key, const std::string& file);
    static std::string getOrnFileName(const std::string& key);
    static void saveOrnID(const std::string& key, int id);
    static int getOrnID(const std::string& key);
    void readBondOffset(const std::string& xKey, const std::string& yKey);
};
