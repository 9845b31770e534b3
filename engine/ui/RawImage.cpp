/*
 * Draws the texture as one quad over the rect; without a RectTransform it adds nothing.
 */
#include "engine/ui/RawImage.h"

#include "engine/ui/RectTransform.h"

namespace engine::ui {

void RawImage::PopulateMesh(UIMesh& mesh) {
    RectTransform* rt = GetRectTransform();
    if (!rt) return;
    mesh.AddQuad(rt->Rect(), UVRect, Color, Texture);
}

} // namespace engine::ui
