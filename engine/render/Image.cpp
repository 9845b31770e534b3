/*
 * Keeps pixels row by row from the top and moves them to and from picture files through SDL
 * surfaces. Loading converts any decoded format to RGBA bytes and copies them into the image;
 * saving lends the pixels to a surface without a copy. Failures come back as text in the result.
 */
#include "engine/render/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

namespace engine {

Color32 Image::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return Color32(0, 0, 0, 0);
    return _pixels[size_t(y) * size_t(_width) + size_t(x)];
}

void Image::SetPixel(int x, int y, Color32 c) {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    _pixels[size_t(y) * size_t(_width) + size_t(x)] = c;
}

void Image::FlipVertically() {
    // Stops at half the height, so an odd middle row stays put: of 5 rows, 0 swaps with 4 and 1
    // with 3.
    for (int y = 0; y < _height / 2; ++y)
        std::swap_ranges(_pixels.begin() + ptrdiff_t(y) * _width, _pixels.begin() + ptrdiff_t(y + 1) * _width,
                         _pixels.begin() + ptrdiff_t(_height - 1 - y) * _width);
}

ImageResult Image::LoadPng(const std::string& path) {
    ImageResult result;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        result.Error = "cannot read picture " + path + ": " + IMG_GetError();
        return result;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        result.Error = "cannot convert picture " + path + ": " + SDL_GetError();
        return result;
    }
    Image image(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    // Copied by row because the surface's pitch may include padding, while _pixels has none.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&image._pixels[size_t(y) * size_t(rgba->w)],
                    static_cast<const uint8_t*>(rgba->pixels) + size_t(y) * size_t(rgba->pitch),
                    size_t(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    result.Ok = true;
    result.Image = std::move(image);
    return result;
}

RenderResult Image::SavePng(const std::string& path) const {
    if (Empty()) return RenderResult::Failure("cannot save an empty picture to " + path);
    std::error_code ec;
    auto parent = std::filesystem::path(path).parent_path();
    // The error code is not looked at: if the folder is missing, writing the file fails below and
    // reports it.
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    static_assert(sizeof(Color32) == 4);
    // The surface borrows _pixels, and SDL_FreeSurface leaves such memory alone. The cast is
    // needed because SDL takes a non-const pointer.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<Color32*>(_pixels.data()), _width, _height, 32, _width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return RenderResult::Failure("cannot save " + path + ": " + SDL_GetError());
    int rc = IMG_SavePNG(surface, path.c_str());
    SDL_FreeSurface(surface);
    if (rc != 0) return RenderResult::Failure("cannot save " + path + ": " + IMG_GetError());
    return RenderResult::Success();
}

} // namespace engine
