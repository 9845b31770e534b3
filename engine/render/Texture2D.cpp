/*
 * Keeps a texture's pixels on the CPU, bottom row first, and tracks which part the GPU copy still
 * lacks. Writes grow a dirty rectangle through Touch; Apply moves it into the pending upload
 * rectangle and bumps the version; MarkUploaded empties that once the GL side has copied it.
 * Pictures are top-down, so FromImage and ToImage both reverse the rows.
 */
#include "engine/render/Texture2D.h"

#include "engine/log/Log.h"

#include <algorithm>

namespace engine {

Texture2D::Texture2D(int width, int height, Color32 fill)
    : Texture(width, height), _pixels(size_t(_width) * size_t(_height), fill) {
    _upload = Rect(0, 0, float(_width), float(_height));
}

std::shared_ptr<Texture2D> Texture2D::LoadPng(const std::string& path) {
    auto loaded = Image::LoadPng(path);
    if (!loaded.Ok) {
        Log::Error("{0}", loaded.Error);
        return nullptr;
    }
    auto t = FromImage(loaded.Image);
    t->Name = path;
    return t;
}

std::shared_ptr<Texture2D> Texture2D::FromImage(const Image& image) {
    auto t = std::make_shared<Texture2D>(std::max(1, image.Width()), std::max(1, image.Height()));
    if (image.Empty()) return t;
    // Source row y lands in row Height - 1 - y: in a three-row picture, row 0 goes to row 2.
    for (int y = 0; y < image.Height(); ++y)
        std::copy_n(image.Pixels().begin() + ptrdiff_t(y) * image.Width(), image.Width(),
                    t->_pixels.begin() + ptrdiff_t(image.Height() - 1 - y) * image.Width());
    t->_fullUpload = true;
    return t;
}

const std::shared_ptr<Texture2D>& Texture2D::White() {
    static std::shared_ptr<Texture2D> white = [] {
        auto t = std::make_shared<Texture2D>(1, 1, Color32(255, 255, 255, 255));
        t->Name = "White";
        return t;
    }();
    return white;
}

Color32 Texture2D::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return Color32(0, 0, 0, 0);
    return _pixels[size_t(y) * size_t(_width) + size_t(x)];
}

void Texture2D::SetPixel(int x, int y, Color32 c) {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    _pixels[size_t(y) * size_t(_width) + size_t(x)] = c;
    Touch(x, y, 1, 1);
}

bool Texture2D::SetPixels(int x, int y, int w, int h, std::span<const Color32> pixels) {
    if (w < 0 || h < 0 || x < 0 || y < 0 || x + w > _width || y + h > _height) {
        Log::Error("SetPixels refused on {0}: block ({1}, {2}, {3}x{4}) leaves the {5}x{6} texture", Name, x,
                   y, w, h, _width, _height);
        return false;
    }
    if (pixels.size() != size_t(w) * size_t(h)) {
        Log::Error("SetPixels refused on {0}: {1} pixels given for a {2}x{3} block", Name, pixels.size(), w,
                   h);
        return false;
    }
    // Row r of the block starts r * w into the span and (y + r) * _width + x into the texture. A
    // block at (3, 1) of an 8-wide texture writes its first row from index 11.
    for (int row = 0; row < h; ++row)
        std::copy_n(pixels.begin() + ptrdiff_t(row) * w, w,
                    _pixels.begin() + ptrdiff_t(y + row) * _width + x);
    Touch(x, y, w, h);
    return true;
}

bool Texture2D::SetPixels(std::span<const Color32> pixels) {
    return SetPixels(0, 0, _width, _height, pixels);
}

void Texture2D::Reinitialize(int width, int height) {
    _width = std::max(1, width);
    _height = std::max(1, height);
    _pixels.assign(size_t(_width) * size_t(_height), Color32(0, 0, 0, 0));
    // Old dirty coordinates belong to the old size and could lie outside the new one, so they are
    // dropped and a full upload replaces them.
    _dirty[0] = _dirty[1] = _dirty[2] = _dirty[3] = 0;
    _fullUpload = true;
    _upload = Rect(0, 0, float(_width), float(_height));
    ++_version;
}

// Grows the dirty area to the box around the old one and the new block. Single pixels at (0, 0)
// and (9, 9) give 0, 0, 10, 10, so the untouched ones between them are uploaded too.
void Texture2D::Touch(int x, int y, int w, int h) {
    if (_dirty[2] <= _dirty[0]) {
        _dirty[0] = x;
        _dirty[1] = y;
        _dirty[2] = x + w;
        _dirty[3] = y + h;
        return;
    }
    _dirty[0] = std::min(_dirty[0], x);
    _dirty[1] = std::min(_dirty[1], y);
    _dirty[2] = std::max(_dirty[2], x + w);
    _dirty[3] = std::max(_dirty[3], y + h);
}

void Texture2D::Apply() {
    // With nothing written since the last call the version stays put, so no upload is triggered.
    if (_dirty[2] <= _dirty[0]) return;
    {
        Rect d = Rect::MinMaxRect(float(_dirty[0]), float(_dirty[1]), float(_dirty[2]), float(_dirty[3]));
        // Uploads not yet done merge with this one.
        if (_upload.width > 0 && _upload.height > 0)
            d = Rect::MinMaxRect(std::min(d.xMin(), _upload.xMin()), std::min(d.yMin(), _upload.yMin()),
                                 std::max(d.xMax(), _upload.xMax()), std::max(d.yMax(), _upload.yMax()));
        _upload = d;
    }
    _dirty[0] = _dirty[1] = _dirty[2] = _dirty[3] = 0;
    ++_version;
}

// Emptying the rectangle keeps the next Apply from merging with an area that is already on the
// GPU.
void Texture2D::MarkUploaded() const {
    _fullUpload = false;
    const_cast<Texture2D*>(this)->_upload = Rect();
}

Image Texture2D::ToImage() const {
    Image image(_width, _height);
    for (int y = 0; y < _height; ++y)
        std::copy_n(_pixels.begin() + ptrdiff_t(y) * _width, _width,
                    image.Pixels().begin() + ptrdiff_t(_height - 1 - y) * _width);
    return image;
}

} // namespace engine
