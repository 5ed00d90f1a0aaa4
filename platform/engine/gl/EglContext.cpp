// EglContext: choosing the shared display, creating the context and making it current.
#include "platform/engine/gl/EglContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstring>
#include <mutex>

namespace eng {
namespace {

// Creates a GL ES context that needs no window. EglContext::create() picks a display, a config
// and, where needed, a small surface, and returns an object whose context is already current on
// the calling thread. The destructor releases and destroys what create() made. Both hold this
// process-wide mutex, because contexts can share one display. makeCurrent() takes no lock and just
// rebinds the stored handles.
std::mutex& displayMutex() {
    static std::mutex mutex;
    return mutex;
}

// Matches whole names in a space-separated list, since strstr alone would also accept the start of
// a longer name. Looking for EGL_EXT_a in "EGL_EXT_ab EGL_EXT_a", the first hit is rejected
// because b follows it; the second stands between a space and the end and is accepted. A null list
// holds nothing.
bool hasExtension(const char* list, const char* name) {
    if (!list) return false;
    size_t n = std::strlen(name);
    for (const char* p = list; (p = std::strstr(p, name)); p += n) {
        if ((p == list || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) return true;
    }
    return false;
}

EGLDisplay surfacelessDisplay() {
    // Asking with no display gives the extensions of the EGL library itself, which can be read
    // before a display is initialised.
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (!hasExtension(clientExtensions, "EGL_MESA_platform_surfaceless")) return EGL_NO_DISPLAY;
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) return EGL_NO_DISPLAY;
    return getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
}

}  // namespace

std::unique_ptr<EglContext> EglContext::create(std::string* error) {
    auto fail = [&](const std::string& why) -> std::unique_ptr<EglContext> {
        if (error) *error = why;
        return nullptr;
    };
    std::lock_guard lock(displayMutex());
    EGLDisplay display = surfacelessDisplay();
    bool surfaceless = display != EGL_NO_DISPLAY;
    if (!surfaceless) display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    if (display == EGL_NO_DISPLAY) return fail("no EGL display");
    EGLint major = 0, minor = 0;
    if (!eglInitialize(display, &major, &minor)) return fail("eglInitialize failed");
    // Making a context current with no surface needs this extension. Without it the same display
    // is kept, but the pbuffer path below is taken.
    if (surfaceless &&
        !hasExtension(eglQueryString(display, EGL_EXTENSIONS), "EGL_KHR_surfaceless_context")) {
        surfaceless = false;
    }
    if (!eglBindAPI(EGL_OPENGL_ES_API)) return fail("no GL ES API in EGL");
    const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE,
                                       EGL_OPENGL_ES2_BIT,
                                       EGL_SURFACE_TYPE,
                                       EGL_PBUFFER_BIT,
                                       EGL_RED_SIZE,
                                       8,
                                       EGL_GREEN_SIZE,
                                       8,
                                       EGL_BLUE_SIZE,
                                       8,
                                       EGL_ALPHA_SIZE,
                                       8,
                                       EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configs = 0;
    // eglChooseConfig can succeed and still find nothing, so the count is tested as well.
    if (!eglChooseConfig(display, configAttributes, &config, 1, &configs) || configs == 0) {
        // Surfaceless contexts need no surface type; some drivers offer configs only without pbuffers.
        const EGLint anyConfig[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT, EGL_NONE};
        if (!surfaceless || !eglChooseConfig(display, anyConfig, &config, 1, &configs) || configs == 0) {
            return fail("no EGL config for GL ES 2.0");
        }
    }
    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    if (context == EGL_NO_CONTEXT) {
        return fail("eglCreateContext failed");
    }
    EGLSurface surface = EGL_NO_SURFACE;
    if (!surfaceless) {
        const EGLint pbufferAttributes[] = {EGL_WIDTH, 16, EGL_HEIGHT, 16, EGL_NONE};
        surface = eglCreatePbufferSurface(display, config, pbufferAttributes);
    }
    // From here on a failure has to destroy the surface and the context by hand, as no EglContext
    // owns them yet. The display stays initialised.
    if ((!surfaceless && surface == EGL_NO_SURFACE) || !eglMakeCurrent(display, surface, surface, context)) {
        if (surface != EGL_NO_SURFACE) eglDestroySurface(display, surface);
        eglDestroyContext(display, context);
        return fail("cannot make an EGL context current");
    }
    std::unique_ptr<EglContext> ctx(new EglContext());
    ctx->display_ = display;
    ctx->context_ = context;
    // Null stands for "no surface"; makeCurrent() and the destructor both test for it.
    ctx->surface_ = surface == EGL_NO_SURFACE ? nullptr : surface;
    ctx->kind_ = surfaceless ? "surfaceless" : "pbuffer";
    return ctx;
}

EglContext::~EglContext() {
    std::lock_guard lock(displayMutex());
    // EGL only marks a context for deletion while it is current, so it is released first.
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (surface_) eglDestroySurface(display_, surface_);
    eglDestroyContext(display_, context_);
}

bool EglContext::makeCurrent() {
    EGLSurface surface = surface_ ? EGLSurface(surface_) : EGL_NO_SURFACE;
    return eglMakeCurrent(display_, surface, surface, context_) == EGL_TRUE;
}

}  // namespace eng
