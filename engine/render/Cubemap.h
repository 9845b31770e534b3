#pragma once
// Six square RGBA8 faces for a skybox material ("_Tex"). Faces are in GL's
// order (+x, -x, +y, -y, +z, -z), rows bottom-up like Texture2D.
#include "engine/math/Color.h"
#include "engine/render/Texture.h"

#include <array>
#include <span>
#include <vector>

namespace engine {

enum class CubemapFace { PositiveX, NegativeX, PositiveY, NegativeY, PositiveZ, NegativeZ };

class Cubemap final : public Texture {
public:
    explicit Cubemap(int size, Color32 fill = Color32(128, 128, 128, 255));
    Kind GetKind() const override { return Kind::Cubemap; }

    // Refused (with an error) when the span is not size*size pixels.
    bool SetPixels(CubemapFace face, std::span<const Color32> pixels);
    const std::vector<Color32>& GetPixels(CubemapFace face) const { return _faces[size_t(face)]; }
    // Commits the faces for upload.
    void Apply() { ++_version; }
    uint32_t Version() const { return _version; }
    // Mean colour over all texels of all faces.
    Color AverageColor() const;

private:
    std::array<std::vector<Color32>, 6> _faces;
    uint32_t _version = 1;
};

} // namespace engine
