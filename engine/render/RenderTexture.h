#pragma once
// A texture cameras render into: a camera target, a raw image's texture or
// a material texture. Create marks it ready (the GL objects are made at the
// first use on the main thread); a camera rendering into one that is not
// created creates it. Release frees the GL objects.
#include "engine/render/Texture.h"

namespace engine {

enum class RenderTextureFormat { ARGB32 };

class RenderTexture final : public Texture {
public:
    // depthBits is 0, 16 or 24 (other values are taken as 24 with a warning).
    RenderTexture(int width, int height, int depthBits = 24,
                  RenderTextureFormat format = RenderTextureFormat::ARGB32,
                  FilterMode filter = FilterMode::Bilinear);
    ~RenderTexture() override;

    Kind GetKind() const override { return Kind::RenderTexture; }
    int DepthBits() const { return _depthBits; }
    RenderTextureFormat Format() const { return _format; }

    // False (with an error) when a side is not positive.
    bool Create();
    bool IsCreated() const { return _created; }
    void Release();

    // Bumped each time a camera renders into it.
    uint32_t RenderCount() const { return _renderCount; }

private:
    friend struct RenderTextureAccess;
    int _depthBits;
    RenderTextureFormat _format;
    bool _created = false;
    uint32_t _renderCount = 0;
};

} // namespace engine
