#pragma once
// An RGBA8 texture readable and writable on the CPU. Pixel (0, 0) is the
// bottom-left one (UV origin); PNG files are flipped on load. SetPixel(s)
// change the CPU copy only; Apply uploads what changed since the last Apply
// (one dirty rectangle) at the next draw.
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"

#include <memory>
#include <span>
#include <vector>

namespace engine {

class Texture2D final : public Texture {
public:
    // Sides below 1 are taken as 1.
    Texture2D(int width, int height, Color32 fill = Color32(255, 255, 255, 255));

    // Null with an error logged when the file cannot be read as a picture.
    static std::shared_ptr<Texture2D> LoadPng(const std::string& path);
    // From a top-down picture (as loaded or captured).
    static std::shared_ptr<Texture2D> FromImage(const Image& image);
    // A 1x1 white texture shared by everything that samples "no texture".
    static const std::shared_ptr<Texture2D>& White();

    Kind GetKind() const override { return Kind::Texture2D; }

    // Reads outside give transparent black; writes outside are ignored.
    Color32 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color32 c);
    // A block of w*h pixels, rows bottom-up; refused (with an error) when the
    // span's size does not match or the block leaves the texture.
    bool SetPixels(int x, int y, int w, int h, std::span<const Color32> pixels);
    // The whole texture; refused when the size does not match.
    bool SetPixels(std::span<const Color32> pixels);
    const std::vector<Color32>& GetPixels() const { return _pixels; }
    // Changes the size, keeping nothing; the fill colour is transparent black.
    void Reinitialize(int width, int height);
    // Commits the pixels changed since the last Apply for upload.
    void Apply();
    // Top-down copy, for saving.
    Image ToImage() const;

    // Bumped by each Apply; the GL back end uploads when it changes.
    uint32_t Version() const { return _version; }
    // The area to upload for the current version; the whole texture after a resize.
    const Rect& UploadRect() const { return _upload; }
    bool NeedsFullUpload() const { return _fullUpload; }
    // Only the GL back end: the upload has been done.
    void MarkUploaded() const;

private:
    void Touch(int x, int y, int w, int h);

    std::vector<Color32> _pixels;
    // Dirty area since the last Apply (x, y, x2, y2 exclusive); empty when x2 <= x.
    int _dirty[4] = {0, 0, 0, 0};
    Rect _upload;
    mutable bool _fullUpload = true;
    uint32_t _version = 1;
};

} // namespace engine
