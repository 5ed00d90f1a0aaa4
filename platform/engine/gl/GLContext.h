// A GL ES 2.0 context a GL backend draws with: an EGL context without a window, or the SDL window's context.
//
// The backend owns its context and makes it current before it creates or deletes GL objects; everything else
// runs on the thread that made it current (the main thread).
#pragma once

namespace eng {

class GLContext {
public:
    virtual ~GLContext() = default;
    virtual bool makeCurrent() = 0;
};

}  // namespace eng
