#include "platform/engine/render/Renderer.h"

namespace eng {

void Renderer::beginFrame() { current_ = {}; }

void Renderer::endFrame() { lastFrame_ = current_; }

}  // namespace eng
