// A headless GL ES 2.0 context through EGL: no display, no window and no GPU needed (Mesa's llvmpipe).
//
// It tries Mesa's surfaceless platform first (a context made current with no surface at all) and then the
// default display with a small pbuffer. Drawing goes to frame buffers the backend creates, never to a
// surface. The EGL display is shared by the whole process and stays initialised once it has been: terminating
// it would unload the driver, which is slow to load again and leaves its allocations behind.
#pragma once

#include <memory>
#include <string>

#include "platform/engine/gl/GLContext.h"

namespace eng {

class EglContext : public GLContext {
public:
    // Null, with the reason in `error`, when no context can be had on this machine.
    static std::unique_ptr<EglContext> create(std::string* error = nullptr);
    ~EglContext() override;
    bool makeCurrent() override;
    // "surfaceless" or "pbuffer".
    const char* kind() const { return kind_; }

private:
    EglContext() = default;
    void* display_ = nullptr;
    void* context_ = nullptr;
    void* surface_ = nullptr;  // only for the pbuffer fallback
    const char* kind_ = "";
};

}  // namespace eng
