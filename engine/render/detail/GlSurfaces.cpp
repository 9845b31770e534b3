// The two places a GL context comes from: EGL on Mesa without any surface
// (offscreen, drawing only into framebuffers) and an SDL2 window.
#include "engine/log/Log.h"
#include "engine/render/detail/RenderDevice.h"
#include "engine/render/detail/WindowState.h"

#include <SDL.h>
#include <epoxy/egl.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace engine::detail {
namespace {

class EglSurfaceless final : public GlSurface {
public:
    EGLDisplay Display = EGL_NO_DISPLAY;
    EGLContext Context = EGL_NO_CONTEXT;
    // The display stays initialised for the process: terminating it unloads
    // Mesa's driver, which then takes its allocations' owners with it (leak
    // checkers report them), and the next start would load it all again.
    ~EglSurfaceless() override {
        if (Display != EGL_NO_DISPLAY) {
            eglMakeCurrent(Display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
            if (Context != EGL_NO_CONTEXT) eglDestroyContext(Display, Context);
        }
    }
    void DrawableSize(int& w, int& h) override { w = h = 0; }
    // Offscreen frames finish before the call returns: a capture or a
    // timing right after sees the whole frame.
    void Present() override { glFinish(); }
};

class SdlWindowSurface final : public GlSurface {
public:
    ~SdlWindowSurface() override {
        auto& w = Win();
        if (w.Context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(w.Context));
        if (w.Handle) SDL_DestroyWindow(w.Handle);
        w.Context = nullptr;
        w.Handle = nullptr;
        // Video stays up and the GL library loaded, as the EGL display does:
        // unloading drivers strands their allocations.
    }
    void DrawableSize(int& w, int& h) override { SDL_GL_GetDrawableSize(Win().Handle, &w, &h); }
    void Present() override { SDL_GL_SwapWindow(Win().Handle); }
};

} // namespace

std::unique_ptr<GlSurface> CreateEglSurfaceless(std::string& error) {
    if (!epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless")) {
        error = "EGL has no surfaceless platform (Mesa's EGL_MESA_platform_surfaceless)";
        return nullptr;
    }
    auto s = std::make_unique<EglSurfaceless>();
    s->Display = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (s->Display == EGL_NO_DISPLAY) {
        error = "no surfaceless EGL display";
        return nullptr;
    }
    EGLint major = 0, minor = 0;
    if (!eglInitialize(s->Display, &major, &minor)) {
        error = "eglInitialize failed (error " + std::to_string(eglGetError()) + ")";
        s->Display = EGL_NO_DISPLAY;
        return nullptr;
    }
    if (!eglBindAPI(EGL_OPENGL_API)) {
        error = "EGL cannot bind desktop OpenGL";
        return nullptr;
    }
    EGLint configAttribs[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    eglChooseConfig(s->Display, configAttribs, &config, 1, &count);
    EGLint contextAttribs[] = {EGL_CONTEXT_MAJOR_VERSION,
                               3,
                               EGL_CONTEXT_MINOR_VERSION,
                               3,
                               EGL_CONTEXT_OPENGL_PROFILE_MASK,
                               EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                               EGL_NONE};
    s->Context =
        eglCreateContext(s->Display, count > 0 ? config : EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, contextAttribs);
    if (s->Context == EGL_NO_CONTEXT) {
        error = "no OpenGL 3.3 core context from EGL (error " + std::to_string(eglGetError()) + ")";
        return nullptr;
    }
    if (!eglMakeCurrent(s->Display, EGL_NO_SURFACE, EGL_NO_SURFACE, s->Context)) {
        error = "eglMakeCurrent failed (error " + std::to_string(eglGetError()) + ")";
        return nullptr;
    }
    return s;
}

std::unique_ptr<GlSurface> CreateSdlWindow(int width, int height, std::string& error) {
    if (Win().Handle) {
        error = "a window is already open";
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no display: ") + SDL_GetError();
        return nullptr;
    }
    // Without a display SDL falls back to drivers that show nothing; a
    // window there only makes sense when asked for by name.
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy" || driver == "evdev") && !(asked && driver == asked)) {
        error = "no display (SDL found only its " + driver + " video driver)";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    static bool glLoaded = false;
    if (!glLoaded) {
        if (SDL_GL_LoadLibrary(nullptr) != 0) {
            error = std::string("no OpenGL library: ") + SDL_GetError();
            return nullptr;
        }
        glLoaded = true;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);

    // Scale the asked size down to fit the desktop, keeping its shape.
    SDL_Rect usable{0, 0, width, height};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        float scale =
            std::min({1.0f, float(usable.w) * 0.95f / float(width), float(usable.h) * 0.92f / float(height)});
        width = std::max(1, int(std::floor(float(width) * scale)));
        height = std::max(1, int(std::floor(float(height) * scale)));
    }
    SDL_Window* win = SDL_CreateWindow("Heist", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                       SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!win) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    SDL_GLContext ctx = SDL_GL_CreateContext(win);
    if (!ctx) {
        error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
        SDL_DestroyWindow(win);
        return nullptr;
    }
    Win().Handle = win;
    Win().Context = ctx;
    if (SDL_GL_SetSwapInterval(1) != 0) Log::Warning("vsync unavailable: {0}", SDL_GetError());
    return std::make_unique<SdlWindowSurface>();
}

} // namespace engine::detail
