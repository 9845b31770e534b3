#pragma once
// A texture that can be painted: a CPU RGBA8 working copy of SourceTexture,
// put on the renderer's material (slot MaterialIndex, property
// TextureProperty) and uploaded as one dirty rectangle in the visuals phase.
// Texel (x, y) sits at UV ((x + 0.5) / w, (y + 0.5) / h). Blends round to
// the nearest byte: each channel moves from its value towards the paint's
// by the paint's alpha (alpha itself towards 255).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

#include <memory>
#include <string>

namespace engine {

class PaintableTexture : public Component {
public:
    ~PaintableTexture() override;

    // Null: the renderer on this object.
    Ref<engine::Renderer> TargetRenderer;
    int MaterialIndex = 0;
    std::string TextureProperty = "_MainTex";

    const std::shared_ptr<Texture2D>& SourceTexture() const { return _source; }
    // Starts the working copy over from it.
    void SetSourceTexture(std::shared_ptr<Texture2D> source);
    // The sprite's rectangle of its texture becomes the source.
    void SetSourceFromSprite(const std::shared_ptr<Sprite>& sprite);

    // The painted copy (made from the source at the first use).
    const std::shared_ptr<Texture2D>& Working();
    int Width();
    int Height();

    // Covers every texel whose centre lies within radius texels of the UV
    // point; returns how many changed.
    int PaintDisc(const Vector2& uv, float radiusTexels, Color32 color);
    // One texel; true when it changed. Outside: nothing.
    bool PaintTexel(int x, int y, Color32 color);
    // Back to the source.
    void Clear();

    // Bumped by every change of the working copy (paint or Clear).
    uint32_t ChangeVersion() const { return _changes; }
    // The visuals-phase upload of what changed.
    void Upload();

    static Vector2 TexelToUV(int x, int y, int w, int h) {
        return {(float(x) + 0.5f) / float(w), (float(y) + 0.5f) / float(h)};
    }
    static Color32 Blend(Color32 under, Color32 paint);

    // Every paintable on an active object (the upload pass walks them).
    static const std::vector<PaintableTexture*>& All();

protected:
    void Awake() override;

private:
    void Attach();
    std::shared_ptr<Texture2D> _source;
    std::shared_ptr<Texture2D> _working;
    uint32_t _changes = 0;
    bool _dirty = false;
};

} // namespace engine
