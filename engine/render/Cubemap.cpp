/*
 * Holds the texels of the six faces in memory: construction fills them with one colour, and
 * SetPixels replaces a face whole or leaves it as it was. SetPixels does not change the version,
 * so call Apply after the last face is set.
 */
#include "engine/render/Cubemap.h"

#include "engine/log/Log.h"

namespace engine {

Cubemap::Cubemap(int size, Color32 fill) : Texture(size, size) {
    for (auto& f : _faces)
        f.assign(size_t(_width) * size_t(_width), fill);
}

bool Cubemap::SetPixels(CubemapFace face, std::span<const Color32> pixels) {
    if (pixels.size() != size_t(_width) * size_t(_width)) {
        Log::Error("cubemap face refused: {0} pixels given for a {1}x{1} face", pixels.size(), _width);
        return false;
    }
    _faces[size_t(face)].assign(pixels.begin(), pixels.end());
    return true;
}

Color Cubemap::AverageColor() const {
    double sum[4] = {0, 0, 0, 0};
    size_t n = 0;
    for (auto& f : _faces)
        for (auto& p : f) {
            sum[0] += p.r;
            sum[1] += p.g;
            sum[2] += p.b;
            sum[3] += p.a;
            ++n;
        }
    if (n == 0) return Color::Black();
    // Bytes 0..255 become 0..1 here: a grey of 128 averages to 128/255, about 0.502.
    double k = 1.0 / (255.0 * double(n));
    return Color(float(sum[0] * k), float(sum[1] * k), float(sum[2] * k), float(sum[3] * k));
}

} // namespace engine
