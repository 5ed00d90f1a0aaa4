// A render texture: a texture that nodes are drawn into, shown by its own sprite.
//
// Between begin (or beginWithClear) and end, everything visited lands in the texture instead of the screen;
// world point (x, y) becomes texture pixel (x, y), so a node drawn into it is placed in the texture's own
// pixels. The drawing runs at the renderer's next flush point, in order with the other queued commands at the
// node's global z; newImage and saveToFile flush first, so they always see what was drawn. Calls may come
// during a visit or from anywhere else on the main thread (touch handlers draw into render textures between
// frames). A new render texture starts transparent.
//
// The node shows its sprite centred on its own position; the sprite is flipped vertically because render
// targets store their bottom row first. Images read back are upright (top row first) with premultiplied
// alpha. Under the null backend the image is the size of the texture and filled with the last clear colour.
#pragma once

#include <string>

#include "platform/engine/data/Image.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/render/Texture2D.h"
#include "platform/engine/scene/Node.h"

namespace eng {

class RenderTexture : public Node {
public:
    static RenderTexture* create(int width, int height);
    bool initWithWidthAndHeight(int width, int height);
    ~RenderTexture() override;

    void begin();
    void beginWithClear(float r, float g, float b, float a);
    void end();
    // Clears the whole texture now (a begin with clear and an end).
    void clear(float r, float g, float b, float a);
    // Visits a node into the texture with no parent transform; call between begin and end.
    void drawNode(Node* node);
    bool isDrawing() const { return drawing_; }

    Texture2D* getTexture() const { return texture_.get(); }
    Sprite* getSprite() const { return sprite_.get(); }

    // The pixels, upright; empty when nothing could be read.
    Image newImage();
    // PNG or JPEG by the extension; a relative path is taken under the writable path. False (and a log line)
    // when the image cannot be written. `withAlpha` false drops alpha from PNGs (JPEGs never have it).
    bool saveToFile(const std::string& path, bool withAlpha = true);

    void draw(Renderer& renderer, const AffineTransform& transform) override;

private:
    void beginGroup(std::optional<Color4F> clear);

    RefPtr<Texture2D> texture_;
    RefPtr<Sprite> sprite_;
    bool drawing_ = false;
};

}  // namespace eng
