/*
 * Numbers textures from an atomic counter, and tells the current device, if there is one, to
 * forget each on destruction.
 */
#include "engine/render/Texture.h"

#include "engine/render/detail/RenderDevice.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<uint64_t> g_nextTextureId{1};
}

Texture::Texture(int width, int height)
    : _width(width < 1 ? 1 : width), _height(height < 1 ? 1 : height), _id(g_nextTextureId++) {}

Texture::~Texture() {
    if (auto* device = detail::Device()) device->Forget(this);
}

} // namespace engine
