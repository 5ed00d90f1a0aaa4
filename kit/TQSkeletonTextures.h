// Where skeleton atlas pages get their textures: a registry of named textures, then the engine texture cache.
//
// The registry lets a picture that is not a file (a render texture, a texture built in memory) stand in for
// an atlas page: a page whose name is registered takes that texture. Registered textures are not retained;
// the page that takes one retains it. The registry is used on the engine's thread only.
//
// Atlases are also read on preloader workers. Loading a page texture there would decode and create engine
// textures off the engine's thread, so on any other thread the hook answers no texture and the atlas asks
// again the first time the page is drawn, which is on the engine's thread (by then the preloader has usually
// brought the picture into the texture cache, so that second ask is a look-up).
#pragma once

#include <string>

#include "platform/skeleton/Atlas.h"

namespace eng {
class Texture2D;
}

namespace tq {

void _addSlotAttachmentTexture(const std::string& name, eng::Texture2D* texture);
// Null when nothing is registered under the name.
eng::Texture2D* _getSlotAttachmentTexture(const std::string& name);
void _removeSlotAttachmentTexture(const std::string& name);
void _clearSlotAttachmentTexture();

// The registered texture of that name, else the file loaded through the texture cache; null (and a log line
// from the cache) when neither exists. Engine thread only.
eng::Texture2D* findSkeletonTexture(const std::string& nameOrFile);

// The page hooks every skeleton atlas of the kit is read with: the texture above, retained by the page and
// released when the atlas goes, with its pixel size as the page size. With `premultiplied`, page images hold
// premultiplied pixels: a page file is then read as it is into a texture of its own rather than through the
// texture cache, which would premultiply it a second time.
skel::TextureHooks skeletonTextureHooks(bool premultiplied = false);

// Which atlas files have premultiplied page images (a 3.8 atlas does not say). Read when the atlas is read,
// so set it before the first skeleton on that atlas is made. Any thread.
void setPremultipliedAtlas(const std::string& atlasFile, bool premultiplied);
bool isPremultipliedAtlas(const std::string& atlasFile);

// True on the thread that started the program, which is the engine's thread on every host we run on.
bool onEngineThread();

}  // namespace tq
