/*
 * Tracks whether a render texture is ready and tells the render device when it can drop what it
 * holds for it. Create only checks the sides and sets a flag, while Release and the destructor go
 * to the device.
 */
#include "engine/render/RenderTexture.h"

#include "engine/log/Log.h"
#include "engine/render/detail/RenderDevice.h"

namespace engine {

RenderTexture::RenderTexture(int width, int height, int depthBits, RenderTextureFormat format,
                             FilterMode filter)
    : Texture(width, height), _depthBits(depthBits), _format(format) {
    Filter = filter;
    if (width < 1 || height < 1) {
        // Kept as asked so Create can refuse it.
        _width = width;
        _height = height;
    }
    if (depthBits != 0 && depthBits != 16 && depthBits != 24) {
        Log::Warning("render texture depth {0} is not 0, 16 or 24: 24 is used", depthBits);
        _depthBits = 24;
    }
}

RenderTexture::~RenderTexture() {
    // There may be no device when a texture dies, for instance after shutdown, hence the null
    // test.
    if (auto* device = detail::Device()) device->ReleaseRenderTexture(*this);
}

bool RenderTexture::Create() {
    if (_width < 1 || _height < 1) {
        Log::Error("render texture {0}x{1} refused: sides must be positive", _width, _height);
        return false;
    }
    _created = true;
    return true;
}

void RenderTexture::Release() {
    if (auto* device = detail::Device()) device->ReleaseRenderTexture(*this);
    // Size, depth and format stay, so Create can mark the texture ready again.
    _created = false;
}

} // namespace engine
