#pragma once
// An RGBA8 picture held in memory, rows top-down as PNG files store them.
// PNG decode and encode go through SDL2_image, which needs no window, so
// every back end can load and save pictures.
#include "engine/math/Color.h"
#include "engine/render/RenderResult.h"

#include <string>
#include <vector>

namespace engine {

struct ImageResult;

class Image {
public:
    Image() = default;
    // A negative size is taken as 0.
    Image(int width, int height, Color32 fill = Color32(0, 0, 0, 0))
        : _width(width > 0 ? width : 0), _height(height > 0 ? height : 0),
          _pixels(size_t(_width) * size_t(_height), fill) {}

    int Width() const { return _width; }
    int Height() const { return _height; }
    bool Empty() const { return _width == 0 || _height == 0; }

    // (0, 0) is the top-left pixel. Reads outside give transparent black;
    // writes outside are ignored.
    Color32 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color32 c);
    const std::vector<Color32>& Pixels() const { return _pixels; }
    std::vector<Color32>& Pixels() { return _pixels; }

    // The same picture upside down (GL reads rows bottom-up).
    void FlipVertically();

    static ImageResult LoadPng(const std::string& path);
    // Creates missing parent folders.
    RenderResult SavePng(const std::string& path) const;

private:
    int _width = 0;
    int _height = 0;
    std::vector<Color32> _pixels;
};

struct ImageResult {
    bool Ok = false;
    std::string Error;
    engine::Image Image;
};

} // namespace engine
