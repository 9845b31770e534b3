#pragma once
// SandPaint's generated pictures. Every one spans the whole picture plane,
// so each area's quad lies over the whole picture: its 128 x 128 alpha
// textures (the pale sticker the sand paints, the outlined guide) hold its
// shape where it sits; the outline over the sand and the finished
// reference in the area colours hold every area.
#include "content/minigames/SandPaint/SandPaintLevelData.h"
#include "engine/math/Color.h"
#include "engine/render/Sprite.h"

#include <memory>

namespace heist::content::sandpaint {

inline constexpr int StickerSize = 128;
// Width of the outline and reference textures.
inline constexpr int PictureTexels = 256;

// Whether (u, v) in [-1, 1]^2 lies inside the shape (v up the picture).
bool InsideShape(AreaShape shape, float u, float v);

std::shared_ptr<engine::Sprite> PaintableSticker(const AreaPlan& area);
std::shared_ptr<engine::Sprite> GuideSticker(const AreaPlan& area);
std::shared_ptr<engine::Sprite> StrokeSticker(const LevelPlan& level);
std::shared_ptr<engine::Sprite> TemplateImage(const LevelPlan& level);

engine::Color SandColor(MiniGame::SandPaint::Scripts::PaintableLevelData::ButtonColor color);

} // namespace heist::content::sandpaint
