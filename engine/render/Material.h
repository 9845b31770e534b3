#pragma once
// How a surface is shaded. Kinds: Unlit and Lit draw opaque; Transparent is
// lit and alpha blended; Additive, Sprite, UI and Particle are unlit and
// blended (Additive adds); Skybox draws the sky behind everything.
// Properties are set by name as game data names them ("_Color",
// "_MainTex"). Names a kind does not use are stored and ignored, so reading
// back what was written always works.
// Used by kind:
//   all but Skybox   _Color (tint, default white), _MainTex (texture),
//                    _MainTex_ST (scale xy, offset zw)
//   Lit, Transparent _EmissionColor (added after lighting)
//   Skybox           _Tex (a Cubemap) or, without it, a gradient of
//                    _TopColor, _HorizonColor, _BottomColor and _Exponent
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/render/Texture.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

enum class MaterialKind { Unlit, Lit, Transparent, Additive, Sprite, UI, Particle, Skybox };

enum class RenderQueue { Background = 1000, Geometry = 2000, Transparent = 3000, Overlay = 4000 };

class Material {
public:
    explicit Material(MaterialKind kind = MaterialKind::Lit, std::string name = {});
    // A copy is a new material (own id) with the same kind and properties.
    Material(const Material& other);
    Material& operator=(const Material&) = delete;

    std::string Name;
    MaterialKind Kind() const { return _kind; }
    void SetKind(MaterialKind kind);

    void SetColor(std::string_view name, const engine::Color& value);
    void SetFloat(std::string_view name, float value);
    void SetVector(std::string_view name, const Vector4& value);
    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);
    // Unknown names read as white, 0, zero and null.
    engine::Color GetColor(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    Vector4 GetVector(std::string_view name) const;
    std::shared_ptr<Texture> GetTexture(std::string_view name) const;
    bool HasProperty(std::string_view name) const;

    // Shortcuts for _Color and _MainTex.
    engine::Color Color() const { return GetColor("_Color"); }
    void SetColor(const engine::Color& c) { SetColor("_Color", c); }
    std::shared_ptr<Texture> MainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(std::shared_ptr<Texture> t) { SetTexture("_MainTex", std::move(t)); }
    Vector2 MainTextureScale() const;
    Vector2 MainTextureOffset() const;
    void SetMainTextureScale(const Vector2& s);
    void SetMainTextureOffset(const Vector2& o);

    // The kind's queue unless overridden; -1 clears the override.
    int GetRenderQueue() const;
    void SetRenderQueue(int queue) { _queue = queue; }
    bool IsTransparent() const { return GetRenderQueue() >= int(RenderQueue::Transparent) - 500; }

    // Shared defaults, one per kind (white, untextured).
    static const std::shared_ptr<Material>& Default(MaterialKind kind);

    uint64_t Id() const { return _id; }
    // Bumped by every change; the back end re-reads uniforms when it changes.
    uint32_t Version() const { return _version; }

private:
    MaterialKind _kind;
    int _queue = -1;
    std::map<std::string, engine::Color, std::less<>> _colors;
    std::map<std::string, float, std::less<>> _floats;
    std::map<std::string, Vector4, std::less<>> _vectors;
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> _textures;
    uint64_t _id;
    uint32_t _version = 1;
};

} // namespace engine
