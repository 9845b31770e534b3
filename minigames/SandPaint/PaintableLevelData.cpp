/*
 * Supplies the default button palette and the preview picture of a level. The palette is one
 * shared table, and a new level takes its own copy of it.
 */
#include "minigames/SandPaint/PaintableLevelData.h"

namespace MiniGame::SandPaint::Scripts {

// ButtonColorMap is a copy, so changing a colour in one level leaves the defaults and other levels
// as they were.
PaintableLevelData::PaintableLevelData() : ButtonColorMap(DefaultColors()) {}

std::shared_ptr<engine::Texture2D> PaintableLevelData::PreviewTexture() const {
    return TemplateImage ? TemplateImage->Texture() : nullptr;
}

const std::map<PaintableLevelData::ButtonColor, engine::Color>& PaintableLevelData::DefaultColors() {
    using C = ButtonColor;
    // Built on the first call and then reused, which keeps the returned reference valid. It has an
    // entry for each ButtonColor; a new enum value needs one too, or lookups for it find nothing.
    static const std::map<ButtonColor, engine::Color> table = {
        {C::Black, {0.21f, 0.21f, 0.21f, 0.94f}},     {C::Blue, {0.0f, 0.6f, 1.0f, 0.94f}},
        {C::Green, {0.04f, 0.88f, 0.0f, 0.94f}},      {C::LightPurple, {0.81f, 0.45f, 1.0f, 0.94f}},
        {C::DarkPurple, {0.65f, 0.0f, 0.81f, 0.94f}}, {C::DarkRed, {1.0f, 0.0f, 0.03f, 0.94f}},
        {C::Yellow, {0.88f, 0.84f, 0.0f, 0.94f}},     {C::Skin, {0.97f, 0.8f, 0.67f, 0.94f}},
        {C::DarkSkin, {0.91f, 0.62f, 0.4f, 0.94f}},   {C::DarkBlue, {0.0f, 0.17f, 0.9f, 0.94f}},
        {C::DarkYellow, {1.0f, 0.8f, 0.19f, 0.94f}},  {C::LightRed, {1.0f, 0.34f, 0.0f, 1.0f}},
        {C::Pink, {0.98f, 0.42f, 1.0f, 0.94f}},
    };
    return table;
}

} // namespace MiniGame::SandPaint::Scripts
