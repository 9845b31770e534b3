#pragma once
// Any texture (render textures too) in the rect, showing UVRect of it.
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

#include <memory>

namespace engine::ui {

class RawImage : public Graphic {
public:
    std::shared_ptr<engine::Texture> Texture;
    Rect UVRect{0, 0, 1, 1};

    void PopulateMesh(UIMesh& mesh) override;
};

} // namespace engine::ui
