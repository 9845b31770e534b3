#pragma once
// What materials, sprites and raw images sample. Textures are plain shared
// assets (std::shared_ptr), not scene objects; their GL objects are made
// lazily on the main thread by the GL back ends and freed with them.
#include <cstdint>
#include <string>

namespace engine {

enum class FilterMode { Point, Bilinear };
enum class TextureWrapMode { Clamp, Repeat };

class Texture {
public:
    enum class Kind { Texture2D, RenderTexture, Cubemap };

    virtual ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int Width() const { return _width; }
    int Height() const { return _height; }
    virtual Kind GetKind() const = 0;

    std::string Name;
    FilterMode Filter = FilterMode::Bilinear;
    TextureWrapMode Wrap = TextureWrapMode::Clamp;

    // Unique for the process lifetime.
    uint64_t Id() const { return _id; }

protected:
    Texture(int width, int height);
    int _width = 0;
    int _height = 0;

private:
    uint64_t _id;
};

} // namespace engine
