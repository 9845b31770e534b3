/*
 * Keeps a material's named colours, floats, vectors and textures in four separate maps and works
 * out the queue it draws in. Each property setter inserts or overwrites one entry and then raises
 * the version, which tells a back end that its uniforms are stale. Getters give a fixed fallback
 * for a name their map lacks. Tiling and offset share the one vector _MainTex_ST, so setting
 * either reads the other back first.
 */
#include "engine/render/Material.h"

#include <array>
#include <atomic>

namespace engine {
namespace {
uint64_t NextMaterialId() {
    // Atomic, so materials created on different threads still get distinct ids; the first is 1.
    static std::atomic<uint64_t> next{1};
    return next++;
}

const char* KindName(MaterialKind k) {
    // Indexed by the enum value, so the order has to match MaterialKind.
    static const char* names[] = {"Unlit",  "Lit", "Transparent", "Additive",
                                  "Sprite", "UI",  "Particle",    "Skybox"};
    return names[size_t(k)];
}
} // namespace

Material::Material(MaterialKind kind, std::string name)
    : Name(std::move(name)), _kind(kind), _id(NextMaterialId()) {
    if (Name.empty()) Name = KindName(kind);
}

// Textures are shared with the source, since only their pointers are copied. The version is not
// carried over: it starts again at 1 under the new id.
Material::Material(const Material& other)
    : Name(other.Name), _kind(other._kind), _queue(other._queue), _colors(other._colors),
      _floats(other._floats), _vectors(other._vectors), _textures(other._textures), _id(NextMaterialId()) {}

void Material::SetKind(MaterialKind kind) {
    _kind = kind;
    ++_version;
}

void Material::SetColor(std::string_view name, const engine::Color& value) {
    // The maps compare with std::less<>, so the lookup takes the string_view as it is and a
    // std::string is built only for a new name.
    auto it = _colors.find(name);
    if (it == _colors.end())
        _colors.emplace(std::string(name), value);
    else
        it->second = value;
    ++_version;
}

void Material::SetFloat(std::string_view name, float value) {
    auto it = _floats.find(name);
    if (it == _floats.end())
        _floats.emplace(std::string(name), value);
    else
        it->second = value;
    ++_version;
}

void Material::SetVector(std::string_view name, const Vector4& value) {
    auto it = _vectors.find(name);
    if (it == _vectors.end())
        _vectors.emplace(std::string(name), value);
    else
        it->second = value;
    ++_version;
}

void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
    auto it = _textures.find(name);
    if (it == _textures.end())
        _textures.emplace(std::string(name), std::move(texture));
    else
        it->second = std::move(texture);
    ++_version;
}

engine::Color Material::GetColor(std::string_view name) const {
    auto it = _colors.find(name);
    return it == _colors.end() ? engine::Color::White() : it->second;
}

float Material::GetFloat(std::string_view name) const {
    auto it = _floats.find(name);
    return it == _floats.end() ? 0.0f : it->second;
}

Vector4 Material::GetVector(std::string_view name) const {
    auto it = _vectors.find(name);
    return it == _vectors.end() ? Vector4::Zero() : it->second;
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view name) const {
    auto it = _textures.find(name);
    return it == _textures.end() ? nullptr : it->second;
}

bool Material::HasProperty(std::string_view name) const {
    return _colors.contains(name) || _floats.contains(name) || _vectors.contains(name) ||
           _textures.contains(name);
}

Vector2 Material::MainTextureScale() const {
    // An absent vector reads as zero, and a scale of zero would collapse the texture, so absence
    // has to mean (1, 1) here. The offset needs no such check.
    if (!_vectors.contains("_MainTex_ST")) return Vector2::One();
    Vector4 st = GetVector("_MainTex_ST");
    return {st.x, st.y};
}

Vector2 Material::MainTextureOffset() const {
    Vector4 st = GetVector("_MainTex_ST");
    return {st.z, st.w};
}

void Material::SetMainTextureScale(const Vector2& s) {
    Vector2 o = MainTextureOffset();
    SetVector("_MainTex_ST", Vector4(s.x, s.y, o.x, o.y));
}

void Material::SetMainTextureOffset(const Vector2& o) {
    // On a fresh material the scale reads as (1, 1), so an offset of (0.5, 0) is stored as (1, 1,
    // 0.5, 0).
    Vector2 s = MainTextureScale();
    SetVector("_MainTex_ST", Vector4(s.x, s.y, o.x, o.y));
}

int Material::GetRenderQueue() const {
    // An override of 0 or more wins, whatever the kind.
    if (_queue >= 0) return _queue;
    switch (_kind) {
    case MaterialKind::Unlit:
    case MaterialKind::Lit:
        return int(RenderQueue::Geometry);
    case MaterialKind::Skybox:
        return int(RenderQueue::Background);
    case MaterialKind::UI:
        return int(RenderQueue::Overlay);
    default:
        return int(RenderQueue::Transparent);
    }
}

const std::shared_ptr<Material>& Material::Default(MaterialKind kind) {
    // One slot per MaterialKind, filled at first use; a ninth kind needs a larger array.
    static std::array<std::shared_ptr<Material>, 8> defaults;
    auto& m = defaults[size_t(kind)];
    if (!m) m = std::make_shared<Material>(kind, std::string("Default-") + KindName(kind));
    return m;
}

} // namespace engine
