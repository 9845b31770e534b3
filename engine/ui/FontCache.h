#pragma once
// Fonts by face and pixel size, each with its own glyph atlas, shared by
// every label. Without a font of its own a label uses DejaVu Sans (Bold,
// Oblique, Bold Oblique for the styles); a label's own font serves every
// style (no synthetic bold or slant).
#include "engine/render/Font.h"

#include <memory>

namespace engine::ui {

class FontCache {
public:
    // Null (logged once per face) when the face cannot be loaded.
    // The most recently used Capacity() (face, size) pairs stay loaded.
    static std::shared_ptr<Font> Get(const std::shared_ptr<Font>& face, int pixelSize, bool bold,
                                     bool italic);
    static void Clear();
    static size_t Size();
    static size_t Capacity();
    static void SetCapacity(size_t fonts);
};

} // namespace engine::ui
