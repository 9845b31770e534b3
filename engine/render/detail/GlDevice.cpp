// The OpenGL 3.3 core device behind the window and offscreen back ends.
// Everything is drawn into an offscreen framebuffer of the render size;
// the window back end then scales it into the window. GL objects for
// meshes and textures are made at their first draw and kept until the
// asset is freed or its version changes.
#include "engine/log/Log.h"
#include "engine/render/Cubemap.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/render/detail/GlShaders.h"
#include "engine/render/detail/RenderDevice.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <unordered_map>

namespace engine::detail {
namespace {

// Bit flags that select a build of the scene shader; or-ed together they form the key of _scene.
// VarLit | VarInstanced is 3, for example.
enum Variant : unsigned { VarLit = 1, VarInstanced = 2, VarShadows = 4, VarTextured = 8 };

// A linked program with its uniform locations, each looked up once. CameraStamp names the camera
// pass whose uniforms were last set here; 0 means none, as _cameraStamp is raised before its first
// use.
struct Program {
    GLuint Id = 0;
    std::unordered_map<std::string, GLint> Uniforms;
    uint64_t CameraStamp = 0;
    // A name the program lacks gives -1, which is cached as well. GL ignores writes to location
    // -1, so callers may set uniforms that a variant does not have.
    GLint Loc(const char* name) {
        auto it = Uniforms.find(name);
        if (it != Uniforms.end()) return it->second;
        GLint l = glGetUniformLocation(Id, name);
        Uniforms.emplace(name, l);
        return l;
    }
};

struct GpuMesh {
    GLuint Vao = 0, Vbo = 0, Ebo = 0;
    uint32_t Version = 0;
    std::vector<uint32_t> SubOffsets; // first index of each submesh
};

// Filter and Wrap remember the sampler state last set on the GL texture. They start at -1, which
// matches no value used here, so the first ApplySampler sets both.
struct GpuTexture {
    GLuint Id = 0;
    uint32_t Version = 0;
    int Width = 0, Height = 0;
    GLint Filter = -1, Wrap = -1;
};

// A framebuffer with its colour texture and depth buffer, used for the screen and for render
// textures. Depth stays 0 for a render texture without depth bits.
struct GpuTarget {
    GLuint Fbo = 0, Color = 0, Depth = 0;
    int Width = 0, Height = 0, DepthBits = 0;
};

// Returns 0 with the driver's log in error when compilation fails; the log is cut to fit the
// 2048-byte buffer. On success the caller owns the shader.
GLuint Compile(GLenum type, const std::string& src, std::string& error) {
    GLuint s = glCreateShader(type);
    const char* p = src.c_str();
    glShaderSource(s, 1, &p, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        error = log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

GLuint Link(const std::string& vs, const std::string& fs, std::string& error) {
    GLuint v = Compile(GL_VERTEX_SHADER, vs, error);
    if (!v) return 0;
    GLuint f = Compile(GL_FRAGMENT_SHADER, fs, error);
    if (!f) {
        glDeleteShader(v);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // Attached shaders are only marked for deletion here and go away with the program, whether or
    // not the link worked.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        error = log;
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

// Records the Vertex layout in the bound vertex array, reading from the buffer bound to
// GL_ARRAY_BUFFER, so both must be bound first. Locations 0 to 3 are taken here; PointInstances
// uses 4 to 7. Colour bytes are normalised, 255 arriving in the shader as 1.0.
void SetupVertexAttribs() {
    const GLsizei stride = sizeof(Vertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, Position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, Normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, UV)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, Color)));
}

// Transparent materials are lit too; the other kinds are drawn without lights or shadows.
bool IsLitKind(MaterialKind k) {
    return k == MaterialKind::Lit || k == MaterialKind::Transparent;
}

// Draws frames with GL objects cached by asset address. Start must succeed before anything is
// drawn, and BeginFrame comes first in a frame because it makes and clears the screen target that
// the other calls draw into or show. Methods share GL state such as the depth mask and the scissor
// test, so a change to what one leaves behind can affect the next.
class GlDevice final : public RenderDevice {
public:
    explicit GlDevice(std::unique_ptr<GlSurface> surface) : _surface(std::move(surface)) {}
    ~GlDevice() override;
    bool Start(std::string& error);

    bool IsNull() const override { return false; }
    void BeginFrame(int width, int height) override;
    void RenderCamera(const CameraFrame& frame) override;
    void DrawOverlay(const DrawList& list, int width, int height) override;
    void EndFrame() override;
    Image Capture() override;
    Image CaptureTexture(const RenderTexture& texture) override;
    void Forget(const void* resource) override;
    void ReleaseRenderTexture(const RenderTexture& texture) override;

private:
    Program* Scene(unsigned variant);
    GpuMesh& MeshFor(const Mesh& mesh);
    GLuint TextureFor(const Texture* texture);
    GLuint Texture2DFor(const Texture2D& t);
    GLuint CubemapFor(const Cubemap& c);
    GpuTarget& TargetFor(const RenderTexture& t);
    void EnsureScreen(int w, int h);
    void ApplySampler(GpuTexture& g, const Texture& t);
    void SetCameraUniforms(Program& p, unsigned variant);
    void SetMaterial(Program& p, const Material& m, const Texture* overrideTex);
    void SetBlend(MaterialKind kind, bool transparent);
    void DrawShadowMap(const CameraFrame& frame);
    void DrawSky(const CameraFrame& frame);
    void DrawList_(const DrawList& list, const Matrix4x4& viewProj, int targetW, int targetH);
    void UploadDynamic(const FrameGeometry& g);

    std::unique_ptr<GlSurface> _surface;
    std::unordered_map<unsigned, Program> _scene;
    Program _depth, _sky;
    std::unordered_map<const void*, GpuMesh> _meshes;
    std::unordered_map<const void*, GpuTexture> _textures;
    std::unordered_map<const void*, GpuTarget> _targets;
    GpuTarget _screen;
    GLuint _dynVao = 0, _dynVbo = 0, _dynEbo = 0, _instanceVbo = 0, _emptyVao = 0;
    GLuint _shadowFbo = 0, _shadowTex = 0;
    int _shadowSize = 0;
    std::vector<Vertex> _scratchVerts;
    std::vector<float> _instances;
    uint64_t _cameraStamp = 0;
    // Borrowed from RenderCamera's argument; SetCameraUniforms reads the view and lighting through
    // it.
    const CameraFrame* _frame = nullptr;
    bool _shadowsThisCamera = false;
    bool _reportedError = false;
};

GlDevice::~GlDevice() {
    for (auto& [k, m] : _meshes) {
        glDeleteVertexArrays(1, &m.Vao);
        glDeleteBuffers(1, &m.Vbo);
        glDeleteBuffers(1, &m.Ebo);
    }
    for (auto& [k, t] : _textures)
        glDeleteTextures(1, &t.Id);
    auto dropTarget = [](GpuTarget& t) {
        if (t.Fbo) glDeleteFramebuffers(1, &t.Fbo);
        if (t.Color) glDeleteTextures(1, &t.Color);
        if (t.Depth) glDeleteRenderbuffers(1, &t.Depth);
    };
    for (auto& [k, t] : _targets)
        dropTarget(t);
    dropTarget(_screen);
    for (auto& [k, p] : _scene)
        glDeleteProgram(p.Id);
    if (_depth.Id) glDeleteProgram(_depth.Id);
    if (_sky.Id) glDeleteProgram(_sky.Id);
    // GL ignores deletes of name 0, so objects that were not made need no check here.
    GLuint bufs[] = {_dynVbo, _dynEbo, _instanceVbo};
    glDeleteBuffers(3, bufs);
    glDeleteVertexArrays(1, &_dynVao);
    glDeleteVertexArrays(1, &_emptyVao);
    if (_shadowFbo) glDeleteFramebuffers(1, &_shadowFbo);
    if (_shadowTex) glDeleteTextures(1, &_shadowTex);
    // Released last, as the deletes above need a live GL context.
    _surface.reset();
}

// Makes the objects shared by all frames and compiles the depth, sky and two scene programs, so
// that shader errors show up at startup; other variants are compiled on first use. On failure
// error says what went wrong, and what was already made is left to the destructor.
bool GlDevice::Start(std::string& error) {
    if (epoxy_gl_version() < 33) {
        // epoxy reports the version as major * 10 + minor, so 21 is printed as 2.1.
        error = "OpenGL 3.3 or newer is needed, this context has " + std::to_string(epoxy_gl_version() / 10) +
                "." + std::to_string(epoxy_gl_version() % 10);
        return false;
    }
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    Log::Info("GL renderer: {0}", renderer ? renderer : "?");
    glGenVertexArrays(1, &_dynVao);
    glGenBuffers(1, &_dynVbo);
    glGenBuffers(1, &_dynEbo);
    glGenBuffers(1, &_instanceVbo);
    glGenVertexArrays(1, &_emptyVao);
    // The vertex array remembers its element buffer and attribute pointers. UploadDynamic later
    // replaces only the contents of these buffers, so this setup is done once.
    glBindVertexArray(_dynVao);
    glBindBuffer(GL_ARRAY_BUFFER, _dynVbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _dynEbo);
    SetupVertexAttribs();
    glBindVertexArray(0);

    std::string e;
    _depth.Id = Link(std::string("#version 330 core\n") + shaders::DepthVertex,
                     std::string("#version 330 core\n") + shaders::DepthFragment, e);
    if (!_depth.Id) {
        error = "depth shader: " + e;
        return false;
    }
    _sky.Id = Link(std::string("#version 330 core\n") + shaders::SkyVertex,
                   std::string("#version 330 core\n") + shaders::SkyFragment, e);
    if (!_sky.Id) {
        error = "sky shader: " + e;
        return false;
    }
    if (!Scene(VarTextured) || !Scene(VarLit | VarInstanced)) {
        error = "scene shader did not compile";
        return false;
    }
    // Clockwise triangles count as front faces, the reverse of GL's default; the back-face culling
    // in RenderCamera depends on it.
    glFrontFace(GL_CW);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    return true;
}

// Finds or builds the program for a set of variant bits. A failed build is stored with Id 0, so it
// is logged once and later calls just return null. The returned pointer survives later insertions,
// since unordered_map does not move its elements.
Program* GlDevice::Scene(unsigned variant) {
    auto it = _scene.find(variant);
    if (it != _scene.end()) return it->second.Id ? &it->second : nullptr;
    // The version directive has to come before the rest of the source, so the defines are appended
    // to it and the shader text follows.
    std::string defs = "#version 330 core\n";
    if (variant & VarLit) defs += "#define LIT\n";
    if (variant & VarInstanced) defs += "#define INSTANCED\n";
    if (variant & VarShadows) defs += "#define SHADOWS\n";
    if (variant & VarTextured) defs += "#define TEXTURED\n";
    std::string error;
    Program p;
    p.Id = Link(defs + shaders::SceneVertex, defs + shaders::SceneFragment, error);
    if (!p.Id) Log::Error("scene shader variant {0} failed: {1}", variant, error);
    auto& slot = _scene[variant] = std::move(p);
    if (slot.Id) {
        // Sampler units are fixed per program: 0 for the main texture, 1 for the shadow map.
        // glUniform acts on the program in use, so it is selected first.
        glUseProgram(slot.Id);
        glUniform1i(slot.Loc("uMainTex"), 0);
        glUniform1i(slot.Loc("uShadowMap"), 1);
    }
    return slot.Id ? &slot : nullptr;
}

// Returns the mesh's GL buffers, refilled if the mesh version has changed. The vertex array is
// left bound only when something was uploaded, so callers bind it themselves.
GpuMesh& GlDevice::MeshFor(const Mesh& mesh) {
    GpuMesh& g = _meshes[&mesh];
    if (g.Vao && g.Version == mesh.Version()) return g;
    if (!g.Vao) {
        glGenVertexArrays(1, &g.Vao);
        glGenBuffers(1, &g.Vbo);
        glGenBuffers(1, &g.Ebo);
        glBindVertexArray(g.Vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.Vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.Ebo);
        SetupVertexAttribs();
    } else {
        // Binding the vertex array brings its element buffer back with it; the array buffer is not
        // part of that state and is bound separately.
        glBindVertexArray(g.Vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.Vbo);
    }
    const auto& v = mesh.Vertices();
    const auto& n = mesh.Normals();
    const auto& uv = mesh.UVs();
    const auto& col = mesh.Colors();
    _scratchVerts.resize(v.size());
    // Attribute lists may be shorter than the positions: missing normals point up, missing UVs are
    // zero and missing colours are white.
    for (size_t i = 0; i < v.size(); ++i) {
        Vertex& o = _scratchVerts[i];
        o.Position = v[i];
        o.Normal = i < n.size() ? n[i] : Vector3::Up();
        o.UV = i < uv.size() ? uv[i] : Vector2::Zero();
        o.Color = i < col.size() ? Color32(col[i]) : Color32(255, 255, 255, 255);
    }
    GLenum usage = mesh.IsDynamic() ? GL_STREAM_DRAW : GL_STATIC_DRAW;
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(_scratchVerts.size() * sizeof(Vertex)), _scratchVerts.data(),
                 usage);
    std::vector<uint32_t> idx;
    g.SubOffsets.clear();
    for (int s = 0; s < mesh.SubMeshCount(); ++s) {
        // All submeshes share one index buffer. With submeshes of 6 and 12 indices the offsets are
        // 0 and 6; the draws multiply them by 4 to get bytes.
        g.SubOffsets.push_back(uint32_t(idx.size()));
        for (int i : mesh.Triangles(s))
            idx.push_back(uint32_t(i));
    }
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(idx.size() * sizeof(uint32_t)), idx.data(), usage);
    g.Version = mesh.Version();
    return g;
}

// Changes only the parameters that differ from those last set. The texture must already be bound,
// as glTexParameteri acts on the bound one.
void GlDevice::ApplySampler(GpuTexture& g, const Texture& t) {
    GLint filter = t.Filter == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    GLint wrap = t.Wrap == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    GLenum target = t.GetKind() == Texture::Kind::Cubemap ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D;
    if (g.Filter != filter) {
        glTexParameteri(target, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(target, GL_TEXTURE_MAG_FILTER, filter);
        g.Filter = filter;
    }
    if (g.Wrap != wrap) {
        glTexParameteri(target, GL_TEXTURE_WRAP_S, target == GL_TEXTURE_CUBE_MAP ? GL_CLAMP_TO_EDGE : wrap);
        glTexParameteri(target, GL_TEXTURE_WRAP_T, target == GL_TEXTURE_CUBE_MAP ? GL_CLAMP_TO_EDGE : wrap);
        g.Wrap = wrap;
    }
}

// Brings the GL copy up to date and leaves it bound on the active unit. A new texture, a changed
// size or a full-upload request sends every pixel; otherwise a changed version sends just the
// pending rectangle.
GLuint GlDevice::Texture2DFor(const Texture2D& t) {
    GpuTexture& g = _textures[&t];
    bool fresh = g.Id == 0;
    if (fresh) glGenTextures(1, &g.Id);
    glBindTexture(GL_TEXTURE_2D, g.Id);
    if (fresh || g.Width != t.Width() || g.Height != t.Height() || t.NeedsFullUpload()) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.Width(), t.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     t.GetPixels().data());
        g.Width = t.Width();
        g.Height = t.Height();
        g.Version = t.Version();
        t.MarkUploaded();
    } else if (g.Version != t.Version()) {
        const Rect& r = t.UploadRect();
        if (r.width > 0 && r.height > 0) {
            // The source is the whole pixel array, so GL is told its row length and where the
            // rectangle starts. For a rectangle at (8, 4) in a 16-wide texture, reading starts at
            // pixel 4 * 16 + 8 = 72.
            glPixelStorei(GL_UNPACK_ROW_LENGTH, t.Width());
            glPixelStorei(GL_UNPACK_SKIP_PIXELS, int(r.x));
            glPixelStorei(GL_UNPACK_SKIP_ROWS, int(r.y));
            glTexSubImage2D(GL_TEXTURE_2D, 0, int(r.x), int(r.y), int(r.width), int(r.height), GL_RGBA,
                            GL_UNSIGNED_BYTE, t.GetPixels().data());
            // Back to the defaults, or later uploads would read with this texture's row length and
            // skips.
            glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
            glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
            glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
        }
        g.Version = t.Version();
        t.MarkUploaded();
    }
    ApplySampler(g, t);
    return g.Id;
}

// There is no partial upload here: a new version sends all six faces. They are square, with Width
// as the side, and f picks both the GL face and the CubemapFace, so the two orders must agree.
GLuint GlDevice::CubemapFor(const Cubemap& c) {
    GpuTexture& g = _textures[&c];
    bool fresh = g.Id == 0;
    if (fresh) glGenTextures(1, &g.Id);
    glBindTexture(GL_TEXTURE_CUBE_MAP, g.Id);
    if (fresh || g.Version != c.Version()) {
        for (int f = 0; f < 6; ++f)
            glTexImage2D(GLenum(GL_TEXTURE_CUBE_MAP_POSITIVE_X + f), 0, GL_RGBA8, c.Width(), c.Width(), 0,
                         GL_RGBA, GL_UNSIGNED_BYTE, c.GetPixels(CubemapFace(f)).data());
        g.Version = c.Version();
    }
    ApplySampler(g, c);
    return g.Id;
}

// Returns the framebuffer of a render texture, rebuilding it when the size or depth bits change;
// the old picture is lost then.
GpuTarget& GlDevice::TargetFor(const RenderTexture& t) {
    GpuTarget& g = _targets[&t];
    if (g.Fbo && g.Width == t.Width() && g.Height == t.Height() && g.DepthBits == t.DepthBits()) return g;
    if (g.Fbo) {
        glDeleteFramebuffers(1, &g.Fbo);
        glDeleteTextures(1, &g.Color);
        if (g.Depth) glDeleteRenderbuffers(1, &g.Depth);
        // Resets the depth name as well, which would otherwise linger when the new target has no
        // depth buffer.
        g = GpuTarget();
    }
    g.Width = t.Width();
    g.Height = t.Height();
    g.DepthBits = t.DepthBits();
    glGenFramebuffers(1, &g.Fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, g.Fbo);
    glGenTextures(1, &g.Color);
    glBindTexture(GL_TEXTURE_2D, g.Color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, g.Width, g.Height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, g.Color, 0);
    // Without a depth attachment the depth test passes everywhere, so later draws cover earlier
    // ones. A count of 16 gets a 16-bit buffer, any other positive count 24 bits.
    if (g.DepthBits > 0) {
        glGenRenderbuffers(1, &g.Depth);
        glBindRenderbuffer(GL_RENDERBUFFER, g.Depth);
        glRenderbufferStorage(GL_RENDERBUFFER,
                              g.DepthBits == 16 ? GL_DEPTH_COMPONENT16 : GL_DEPTH_COMPONENT24, g.Width,
                              g.Height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, g.Depth);
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::Error("render texture {0}x{1}: framebuffer incomplete", g.Width, g.Height);
    // Start from transparent black, as a new render texture reads.
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    return g;
}

// Binds and returns a texture fit for a 2D sampler. White stands in for null, for a render texture
// not yet created and for a cubemap, which cannot be bound to the 2D target. The casts rely on
// GetKind matching the actual class.
GLuint GlDevice::TextureFor(const Texture* t) {
    if (!t) t = Texture2D::White().get();
    switch (t->GetKind()) {
    case Texture::Kind::Texture2D:
        return Texture2DFor(static_cast<const Texture2D&>(*t));
    case Texture::Kind::RenderTexture: {
        auto& rt = static_cast<const RenderTexture&>(*t);
        if (!rt.IsCreated()) return Texture2DFor(*Texture2D::White());
        GpuTarget& g = TargetFor(rt);
        glBindTexture(GL_TEXTURE_2D, g.Color);
        // GpuTarget keeps no record of its filter, so it is set at each use.
        GLint f = rt.Filter == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, f);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f);
        return g.Color;
    }
    case Texture::Kind::Cubemap:
        return Texture2DFor(*Texture2D::White());
    }
    return 0;
}

// The caches are keyed by address, so an entry must go when its asset does; otherwise a new asset
// at the same address could pick up the old GL objects. Unknown addresses are ignored.
// Framebuffers of render textures are dropped by ReleaseRenderTexture instead.
void GlDevice::Forget(const void* resource) {
    if (auto it = _meshes.find(resource); it != _meshes.end()) {
        glDeleteVertexArrays(1, &it->second.Vao);
        glDeleteBuffers(1, &it->second.Vbo);
        glDeleteBuffers(1, &it->second.Ebo);
        _meshes.erase(it);
    }
    if (auto it = _textures.find(resource); it != _textures.end()) {
        glDeleteTextures(1, &it->second.Id);
        _textures.erase(it);
    }
}

void GlDevice::ReleaseRenderTexture(const RenderTexture& t) {
    auto it = _targets.find(&t);
    if (it == _targets.end()) return;
    glDeleteFramebuffers(1, &it->second.Fbo);
    glDeleteTextures(1, &it->second.Color);
    if (it->second.Depth) glDeleteRenderbuffers(1, &it->second.Depth);
    _targets.erase(it);
}

// Makes the framebuffer that stands for the screen, and makes it again whenever the size changes.
// New storage has undefined contents; BeginFrame clears it straight after.
void GlDevice::EnsureScreen(int w, int h) {
    if (_screen.Fbo && _screen.Width == w && _screen.Height == h) return;
    if (_screen.Fbo) {
        glDeleteFramebuffers(1, &_screen.Fbo);
        glDeleteTextures(1, &_screen.Color);
        glDeleteRenderbuffers(1, &_screen.Depth);
    }
    _screen.Width = w;
    _screen.Height = h;
    glGenFramebuffers(1, &_screen.Fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, _screen.Fbo);
    glGenTextures(1, &_screen.Color);
    glBindTexture(GL_TEXTURE_2D, _screen.Color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _screen.Color, 0);
    glGenRenderbuffers(1, &_screen.Depth);
    glBindRenderbuffer(GL_RENDERBUFFER, _screen.Depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _screen.Depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::Error("screen framebuffer {0}x{1} incomplete", w, h);
}

void GlDevice::BeginFrame(int width, int height) {
    EnsureScreen(std::max(1, width), std::max(1, height));
    glBindFramebuffer(GL_FRAMEBUFFER, _screen.Fbo);
    // glClear obeys the scissor box and the write masks, and DrawList_ leaves depth writes off, so
    // all of these are reset before clearing.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Sets the uniforms that stay the same for a whole camera, once per program and camera. The
// program must be in use and _frame must be set.
void GlDevice::SetCameraUniforms(Program& p, unsigned variant) {
    if (p.CameraStamp == _cameraStamp) return;
    p.CameraStamp = _cameraStamp;
    const CameraView& v = *_frame->View;
    const FrameLighting& L = *_frame->Lighting;
    glUniformMatrix4fv(p.Loc("uViewProj"), 1, GL_FALSE, v.ViewProj.Data());
    glUniformMatrix4fv(p.Loc("uView"), 1, GL_FALSE, v.View.Data());
    if (variant & VarLit) {
        // Up to four lights are sent and the rest ignored. The arrays are flat triples, so light 1
        // fills entries 3 to 5; unused entries stay zero.
        int n = int(std::min<size_t>(4, L.Lights.size()));
        glUniform1i(p.Loc("uLightCount"), n);
        float dirs[12] = {}, cols[12] = {};
        for (int i = 0; i < n; ++i) {
            const auto& l = L.Lights[size_t(i)];
            dirs[i * 3] = l.Direction.x;
            dirs[i * 3 + 1] = l.Direction.y;
            dirs[i * 3 + 2] = l.Direction.z;
            cols[i * 3] = l.Color.r;
            cols[i * 3 + 1] = l.Color.g;
            cols[i * 3 + 2] = l.Color.b;
        }
        glUniform3fv(p.Loc("uLightDir"), 4, dirs);
        glUniform3fv(p.Loc("uLightColor"), 4, cols);
        glUniform3f(p.Loc("uAmbient"), L.Ambient.r, L.Ambient.g, L.Ambient.b);
    }
    if (variant & VarShadows) {
        glUniformMatrix4fv(p.Loc("uShadowViewProj"), 1, GL_FALSE, L.ShadowViewProj.Data());
        glUniform1f(p.Loc("uShadowStrength"), L.ShadowStrength);
        glUniform1f(p.Loc("uShadowTexel"), 1.0f / float(std::max(1, _shadowSize)));
    }
    // 0 is no fog, 1 linear, 2 exponential and 3 any other mode.
    int fogMode = !L.Fog ? 0 : L.Mode == FogMode::Linear ? 1 : L.Mode == FogMode::Exponential ? 2 : 3;
    glUniform1i(p.Loc("uFogMode"), fogMode);
    float start = L.FogStart, end = L.FogEnd;
    // Equal distances would give a span of zero: 50 and 50 go out as 49.9999 and 50.
    if (end == start) start = end - 1e-4f;
    glUniform3f(p.Loc("uFogParams"), start, end, L.FogDensity);
    glUniform3f(p.Loc("uFogColor"), L.FogColor.r, L.FogColor.g, L.FogColor.b);
}

// Sets what varies between materials, on the program in use. A texture override wins over the
// material's own; with neither, TextureFor supplies white.
void GlDevice::SetMaterial(Program& p, const Material& m, const Texture* overrideTex) {
    Color c = m.Color();
    glUniform4f(p.Loc("uColor"), c.r, c.g, c.b, c.a);
    Vector2 s = m.MainTextureScale(), o = m.MainTextureOffset();
    glUniform4f(p.Loc("uMainTexST"), s.x, s.y, o.x, o.y);
    Color e = m.HasProperty("_EmissionColor") ? m.GetColor("_EmissionColor") : Color::Black();
    glUniform3f(p.Loc("uEmission"), e.r, e.g, e.b);
    glActiveTexture(GL_TEXTURE0);
    auto tex = m.MainTexture();
    const Texture* t = overrideTex ? overrideTex : tex.get();
    GLuint id = TextureFor(t);
    glBindTexture(GL_TEXTURE_2D, id);
}

// Opaque draws write depth; transparent ones are tested against it but do not write it, so they do
// not hide each other.
void GlDevice::SetBlend(MaterialKind kind, bool transparent) {
    if (!transparent) {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        return;
    }
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    // Additive blending leaves the target's alpha alone. Normal blending accumulates coverage:
    // alpha 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75.
    if (kind == MaterialKind::Additive)
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    else
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void GlDevice::UploadDynamic(const FrameGeometry& g) {
    glBindVertexArray(_dynVao);
    glBindBuffer(GL_ARRAY_BUFFER, _dynVbo);
    // Passing null first detaches the old storage, so the driver need not wait for draws still
    // reading it.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(g.Vertices.size() * sizeof(Vertex)), nullptr, GL_STREAM_DRAW);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(g.Vertices.size() * sizeof(Vertex)), g.Vertices.data(),
                 GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _dynEbo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(g.Indices.size() * sizeof(uint32_t)), g.Indices.data(),
                 GL_STREAM_DRAW);
}

// Points attributes 4 to 7 at the four parts of a per-instance matrix, starting at the given float
// of the buffer bound to GL_ARRAY_BUFFER. GL 3.3 has no base instance, so each run shifts the
// pointers instead: firstFloat 32 puts part 1 at byte (32 + 4) * 4 = 144. The divisor of 1
// advances once per instance. The mesh's vertex array must be bound, since it stores these
// settings.
void PointInstances(size_t firstFloat) {
    for (int c = 0; c < 4; ++c) {
        GLuint loc = GLuint(4 + c);
        glEnableVertexAttribArray(loc);
        glVertexAttribPointer(loc, 4, GL_FLOAT, GL_FALSE, 16 * sizeof(float),
                              reinterpret_cast<void*>((firstFloat + size_t(c) * 4) * sizeof(float)));
        glVertexAttribDivisor(loc, 1);
    }
}

// Fills the shadow map with the casters' depth as seen through ShadowViewProj. It binds its own
// framebuffer and viewport, so RenderCamera runs it before setting up the camera's target.
void GlDevice::DrawShadowMap(const CameraFrame& frame) {
    const FrameLighting& L = *frame.Lighting;
    int size = L.ShadowResolution;
    if (_shadowSize != size) {
        if (!_shadowFbo) glGenFramebuffers(1, &_shadowFbo);
        if (!_shadowTex) glGenTextures(1, &_shadowTex);
        glBindTexture(GL_TEXTURE_2D, _shadowTex);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_FLOAT,
                     nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // In compare mode a lookup returns the result of testing a reference depth against the
        // map, and linear filtering can blend neighbouring results into softer edges.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glBindFramebuffer(GL_FRAMEBUFFER, _shadowFbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _shadowTex, 0);
        // There is no colour attachment, so colour drawing and reading are switched off; a 3.3
        // framebuffer needs this to be complete.
        glDrawBuffer(GL_NONE);
        glReadBuffer(GL_NONE);
        _shadowSize = size;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, _shadowFbo);
    glViewport(0, 0, size, size);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    // Pushes the stored depth slightly away from the light, which reduces surfaces shadowing
    // themselves. Culling is off, so both sides of a face cast.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    glDisable(GL_CULL_FACE);
    glUseProgram(_depth.Id);
    glUniformMatrix4fv(_depth.Loc("uViewProj"), 1, GL_FALSE, L.ShadowViewProj.Data());

    const auto& casters = *frame.ShadowCasters;
    _instances.resize(casters.size() * 16);
    for (size_t i = 0; i < casters.size(); ++i)
        std::memcpy(&_instances[i * 16], casters[i].Model.Data(), 64);
    glBindBuffer(GL_ARRAY_BUFFER, _instanceVbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(_instances.size() * sizeof(float)), _instances.data(),
                 GL_STREAM_DRAW);
    size_t i = 0;
    // Neighbouring casters with the same mesh and submesh become one instanced draw. Casters A, A,
    // B give a run of two from float 0, then a run of one from float 32. Equal casters that are
    // not neighbours are drawn separately.
    while (i < casters.size()) {
        size_t j = i + 1;
        while (j < casters.size() && casters[j].MeshPtr == casters[i].MeshPtr &&
               casters[j].SubMesh == casters[i].SubMesh)
            ++j;
        GpuMesh& g = MeshFor(*casters[i].MeshPtr);
        glBindVertexArray(g.Vao);
        // MeshFor may have bound its own vertex buffer, so the instance buffer is bound again
        // before the pointers are set.
        glBindBuffer(GL_ARRAY_BUFFER, _instanceVbo);
        PointInstances(i * 16);
        uint32_t first = g.SubOffsets[size_t(casters[i].SubMesh)];
        glDrawElementsInstanced(GL_TRIANGLES, GLsizei(casters[i].IndexCount), GL_UNSIGNED_INT,
                                reinterpret_cast<void*>(size_t(first) * 4), GLsizei(j - i));
        i = j;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
}

// Draws the sky from a cubemap in _Tex or else from three colours, with defaults for missing
// properties. It restores the depth function but leaves depth writes, culling and blending off;
// RenderCamera sets those again for each later draw.
void GlDevice::DrawSky(const CameraFrame& frame) {
    const Material& sky = *frame.Lighting->Sky;
    glUseProgram(_sky.Id);
    Matrix4x4 inv = frame.View->ViewProj.Inverse();
    glUniformMatrix4fv(_sky.Loc("uInvViewProj"), 1, GL_FALSE, inv.Data());
    auto tex = sky.GetTexture("_Tex");
    bool cube = tex && tex->GetKind() == Texture::Kind::Cubemap;
    glUniform1i(_sky.Loc("uCube"), cube ? 1 : 0);
    if (cube) {
        // Unit 2 keeps the cubemap clear of the main texture and the shadow map. Unit 0 is made
        // active again afterwards for the 2D texture binds that follow.
        glActiveTexture(GL_TEXTURE2);
        CubemapFor(static_cast<const Cubemap&>(*tex));
        glUniform1i(_sky.Loc("uSkyCube"), 2);
        glActiveTexture(GL_TEXTURE0);
    }
    auto col = [&](const char* name, Color def) { return sky.HasProperty(name) ? sky.GetColor(name) : def; };
    Color top = col("_TopColor", Color(0.35f, 0.55f, 0.9f));
    Color hor = col("_HorizonColor", Color(0.8f, 0.85f, 0.9f));
    Color bot = col("_BottomColor", Color(0.35f, 0.33f, 0.3f));
    float e = sky.HasProperty("_Exponent") ? sky.GetFloat("_Exponent") : 1.0f;
    glUniform3f(_sky.Loc("uTop"), top.r, top.g, top.b);
    glUniform3f(_sky.Loc("uHorizon"), hor.r, hor.g, hor.b);
    glUniform3f(_sky.Loc("uBottom"), bot.r, bot.g, bot.b);
    glUniform1f(_sky.Loc("uExponent"), e > 0 ? e : 1.0f);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    // LEQUAL lets a fragment at depth 1 pass where the buffer still holds its cleared 1, which
    // LESS would refuse.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    // The core profile needs a vertex array bound even when a draw has no attributes to read.
    glBindVertexArray(_emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthFunc(GL_LESS);
}

// Draws one camera: shadow map, clear, items in list order with the sky slipped in, then the
// camera's own draw list. The raised stamp makes each program take this camera's uniforms at its
// first use.
void GlDevice::RenderCamera(const CameraFrame& frame) {
    _frame = &frame;
    ++_cameraStamp;
    const CameraView& view = *frame.View;
    const FrameLighting& L = *frame.Lighting;
    _shadowsThisCamera = L.Shadows && L.ShadowResolution > 0 && frame.ShadowCasters;
    if (_shadowsThisCamera) DrawShadowMap(frame);

    int tw = view.TargetWidth, th = view.TargetHeight;
    if (view.Target)
        glBindFramebuffer(GL_FRAMEBUFFER, TargetFor(*view.Target).Fbo);
    else
        glBindFramebuffer(GL_FRAMEBUFFER, _screen.Fbo);
    // Edges are rounded, not sizes, so cameras side by side share their border: one ending and one
    // starting at 100.5 both use 101.
    int x0 = int(std::lround(view.PixelRect.x)), y0 = int(std::lround(view.PixelRect.y));
    int x1 = int(std::lround(view.PixelRect.xMax())), y1 = int(std::lround(view.PixelRect.yMax()));
    x0 = std::clamp(x0, 0, tw);
    x1 = std::clamp(x1, 0, tw);
    y0 = std::clamp(y0, 0, th);
    y1 = std::clamp(y1, 0, th);
    if (x1 <= x0 || y1 <= y0) return;
    glViewport(x0, y0, x1 - x0, y1 - y0);
    // glClear ignores the viewport; the scissor box keeps it off the rest of the target.
    glScissor(x0, y0, x1 - x0, y1 - y0);
    glEnable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    switch (frame.Clear) {
    case CameraClearFlags::Skybox:
    case CameraClearFlags::SolidColor:
        // The skybox case clears to the background too, which is what shows when no sky material
        // is set.
        glClearColor(frame.Background.r, frame.Background.g, frame.Background.b, frame.Background.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        break;
    case CameraClearFlags::Depth:
        glClear(GL_DEPTH_BUFFER_BIT);
        break;
    case CameraClearFlags::Nothing:
        break;
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);

    const auto& items = *frame.Items;
    UploadDynamic(*frame.Geometry);
    // Instance matrices for every mesh draw, uploaded once.
    _instances.clear();
    // Dynamic items add no matrix, so positions here can differ from item indices; instanceCursor
    // keeps track of them below.
    for (const auto& it : items)
        if (it.MeshPtr) _instances.insert(_instances.end(), it.Model.Data(), it.Model.Data() + 16);
    glBindBuffer(GL_ARRAY_BUFFER, _instanceVbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(_instances.size() * sizeof(float)), _instances.data(),
                 GL_STREAM_DRAW);
    if (_shadowsThisCamera) {
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, _shadowTex);
        glActiveTexture(GL_TEXTURE0);
    }

    bool skyDrawn = !(frame.Clear == CameraClearFlags::Skybox && L.Sky);
    size_t instanceCursor = 0;
    size_t i = 0;
    while (i < items.size()) {
        const DrawItem& a = items[i];
        bool transparent = a.Mat->IsTransparent();
        // The sky goes in before the first transparent item, which has to blend over it, and after
        // the opaque items ahead of that, whose depth spares the sky pixels they hide.
        if (transparent && !skyDrawn) {
            DrawSky(frame);
            skyDrawn = true;
        }
        size_t j = i + 1;
        // A run of matching opaque mesh draws becomes one instanced call. Transparent and dynamic
        // items are drawn one at a time.
        if (a.MeshPtr && !transparent)
            while (j < items.size() && items[j].MeshPtr == a.MeshPtr && items[j].SubMesh == a.SubMesh &&
                   items[j].Mat == a.Mat && items[j].ReceiveShadows == a.ReceiveShadows)
                ++j;
        MaterialKind kind = a.Mat->Kind();
        bool textured = a.TextureOverride || a.Mat->MainTexture();
        unsigned variant = (IsLitKind(kind) ? VarLit : 0u) | (a.MeshPtr ? VarInstanced : 0u) |
                           (IsLitKind(kind) && _shadowsThisCamera ? VarShadows : 0u) |
                           (textured ? VarTextured : 0u);
        Program* p = Scene(variant);
        if (p) {
            glUseProgram(p->Id);
            SetCameraUniforms(*p, variant);
            SetMaterial(*p, *a.Mat, a.TextureOverride);
            if (variant & VarShadows) glUniform1i(p->Loc("uReceiveShadows"), a.ReceiveShadows ? 1 : 0);
            SetBlend(kind, transparent);
            if (a.DoubleSided || kind == MaterialKind::Sprite || kind == MaterialKind::Particle ||
                kind == MaterialKind::UI)
                glDisable(GL_CULL_FACE);
            else {
                glEnable(GL_CULL_FACE);
                glCullFace(GL_BACK);
            }
            if (a.MeshPtr) {
                GpuMesh& g = MeshFor(*a.MeshPtr);
                glBindVertexArray(g.Vao);
                glBindBuffer(GL_ARRAY_BUFFER, _instanceVbo);
                PointInstances(instanceCursor * 16);
                uint32_t first = g.SubOffsets[size_t(a.SubMesh)];
                glDrawElementsInstanced(GL_TRIANGLES, GLsizei(a.IndexCount), GL_UNSIGNED_INT,
                                        reinterpret_cast<void*>(size_t(first) * 4), GLsizei(j - i));
            } else {
                // Dynamic vertices are already in world space, so the model matrix is the
                // identity.
                glUniformMatrix4fv(p->Loc("uModel"), 1, GL_FALSE, Matrix4x4::Identity().Data());
                glBindVertexArray(_dynVao);
                glDrawElements(GL_TRIANGLES, GLsizei(a.IndexCount), GL_UNSIGNED_INT,
                               reinterpret_cast<void*>(size_t(a.FirstIndex) * 4));
            }
        }
        // Counted even when the program is missing, or later draws would read the wrong matrices.
        // For the items mesh, mesh, dynamic, mesh the last one uses matrix 2.
        for (size_t k = i; k < j; ++k)
            if (items[k].MeshPtr) ++instanceCursor;
        i = j;
    }
    if (!skyDrawn) DrawSky(frame);

    // Comes after the items because it replaces the contents of the dynamic buffers they draw
    // from.
    if (frame.Pass) DrawList_(*frame.Pass, view.ViewProj, tw, th);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    _frame = nullptr;
}

// Draws a list's commands in order with the unlit textured program and no depth test, for camera
// passes and the overlay alike. Clip rectangles are in target pixels. Depth writes are left off at
// the end.
void GlDevice::DrawList_(const DrawList& list, const Matrix4x4& viewProj, int targetW, int targetH) {
    Program* p = Scene(VarTextured);
    if (!p || list.Commands().empty()) return;
    FrameGeometry g;
    g.Vertices.reserve(list.Vertices().size());
    for (auto& v : list.Vertices())
        g.Vertices.push_back({v.Position, Vector3::Back(), v.UV, v.Color});
    g.Indices = list.Indices();
    UploadDynamic(g);
    glUseProgram(p->Id);
    // The camera matrices in this shared program are about to be overwritten; clearing the stamp
    // makes SetCameraUniforms send them again.
    p->CameraStamp = 0;
    glUniformMatrix4fv(p->Loc("uViewProj"), 1, GL_FALSE, viewProj.Data());
    glUniformMatrix4fv(p->Loc("uView"), 1, GL_FALSE, Matrix4x4::Identity().Data());
    glUniformMatrix4fv(p->Loc("uModel"), 1, GL_FALSE, Matrix4x4::Identity().Data());
    glUniform1i(p->Loc("uFogMode"), 0);
    glUniform4f(p->Loc("uColor"), 1, 1, 1, 1);
    glUniform4f(p->Loc("uMainTexST"), 1, 1, 0, 0);
    glUniform3f(p->Loc("uEmission"), 0, 0, 0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glActiveTexture(GL_TEXTURE0);
    for (const auto& cmd : list.Commands()) {
        if (cmd.IndexCount == 0) continue;
        if (cmd.Blend == DrawBlend::Additive)
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        else
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        if (cmd.Clip) {
            // Clip edges are rounded outwards so that partly covered pixels stay: 10.2 to 20.6
            // becomes 10 to 21. A rectangle wholly outside the target shrinks to zero size and
            // draws nothing.
            int x0 = std::clamp(int(std::floor(cmd.Clip->xMin())), 0, targetW);
            int y0 = std::clamp(int(std::floor(cmd.Clip->yMin())), 0, targetH);
            int x1 = std::clamp(int(std::ceil(cmd.Clip->xMax())), 0, targetW);
            int y1 = std::clamp(int(std::ceil(cmd.Clip->yMax())), 0, targetH);
            glEnable(GL_SCISSOR_TEST);
            glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glBindTexture(GL_TEXTURE_2D, TextureFor(cmd.Texture.get()));
        glBindVertexArray(_dynVao);
        glDrawElements(GL_TRIANGLES, GLsizei(cmd.IndexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(size_t(cmd.FirstIndex) * 4));
    }
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
}

// The projection maps one unit to one pixel, with the origin at the bottom left. Drawing goes to
// the screen target, so Capture includes the overlay.
void GlDevice::DrawOverlay(const DrawList& list, int width, int height) {
    glBindFramebuffer(GL_FRAMEBUFFER, _screen.Fbo);
    glViewport(0, 0, width, height);
    Matrix4x4 ortho = Matrix4x4::Ortho(0, float(width), 0, float(height), -1, 1);
    DrawList_(list, ortho, width, height);
}

// Copies the finished picture to the window. _screen itself is left untouched, so Capture still
// works afterwards. A surface with no drawable area skips the copy but is still presented.
void GlDevice::EndFrame() {
    int dw = 0, dh = 0;
    _surface->DrawableSize(dw, dh);
    if (dw > 0 && dh > 0) {
        // Aspect-fit the picture into the window, black bars around it.
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        // The smaller ratio makes both sides fit: 1920x1080 into 1280x1024 takes 0.667 over 0.948,
        // giving 1280x720 with bars of 152 pixels above and below.
        float scale = std::min(float(dw) / float(_screen.Width), float(dh) / float(_screen.Height));
        int w = int(std::lround(float(_screen.Width) * scale)),
            h = int(std::lround(float(_screen.Height) * scale));
        int x = (dw - w) / 2, y = (dh - h) / 2;
        glBindFramebuffer(GL_READ_FRAMEBUFFER, _screen.Fbo);
        glBlitFramebuffer(0, 0, _screen.Width, _screen.Height, x, y, x + w, y + h, GL_COLOR_BUFFER_BIT,
                          GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, _screen.Fbo);
    }
    _surface->Present();
    GLenum err = glGetError();
    // Logged once per device, so an error that repeats in each frame does not fill the log.
    if (err != GL_NO_ERROR && !_reportedError) {
        Log::Error("GL error 0x{0:x} during the frame", unsigned(err));
        _reportedError = true;
    }
}

// GL returns rows bottom-up and Image is top-down, so the result is flipped. The read framebuffer
// is changed; both callers bind the screen again afterwards.
Image ReadBack(GLuint fbo, int w, int h, bool opaque) {
    Image image(w, h);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, image.Pixels().data());
    image.FlipVertically();
    // The screen has no alpha a person sees: a capture of it is opaque.
    if (opaque)
        for (auto& p : image.Pixels())
            p.a = 255;
    return image;
}

Image GlDevice::Capture() {
    // There is no screen target before the first BeginFrame, and the result is then an empty
    // image.
    if (!_screen.Fbo) return {};
    Image image = ReadBack(_screen.Fbo, _screen.Width, _screen.Height, true);
    glBindFramebuffer(GL_FRAMEBUFFER, _screen.Fbo);
    return image;
}

// Gives an empty image when the texture has no target yet, as one is made at its first use. Alpha
// is kept as drawn.
Image GlDevice::CaptureTexture(const RenderTexture& texture) {
    auto it = _targets.find(&texture);
    if (it == _targets.end()) return {};
    Image image = ReadBack(it->second.Fbo, it->second.Width, it->second.Height, false);
    glBindFramebuffer(GL_FRAMEBUFFER, _screen.Fbo);
    return image;
}

} // namespace

// Returns null with the reason in error when Start fails; the half-made device is then destroyed
// together with the surface it took over.
std::unique_ptr<RenderDevice> CreateGlDevice(std::unique_ptr<GlSurface> surface, std::string& error) {
    auto device = std::make_unique<GlDevice>(std::move(surface));
    if (!device->Start(error)) return nullptr;
    return device;
}

} // namespace engine::detail
