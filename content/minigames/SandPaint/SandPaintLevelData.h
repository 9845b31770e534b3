#pragma once
// SandPaint's level data: a JSON file per level, checked at load. A level
// is a picture of non-overlapping areas, each a generated shape with its
// sand colour, placed on the picture plane (x right, z up the screen):
//
//   {"name": "Heart",
//    "areas": [{"shape": "heart", "color": "LightRed", "x": 0, "z": 0.3, "size": 3.2}],
//    "losing": false}
//
// Shapes: "circle", "heart", "triangle" (point up), "cone" (point down),
// "square", "star", "drop". Colours
// are the button colour names. Parsing never throws: bad data gives the
// list of what is wrong and no level.
#include "minigames/SandPaint/PaintableLevelData.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace heist::content::sandpaint {

enum class AreaShape { Circle, Heart, Triangle, Cone, Square, Star, Drop };

struct AreaPlan {
    AreaShape Shape = AreaShape::Circle;
    MiniGame::SandPaint::Scripts::PaintableLevelData::ButtonColor Color{};
    float X = 0, Z = 0, Size = 1;
};

struct LevelPlan {
    std::string Name;
    std::vector<AreaPlan> Areas;
};

struct LevelParseResult {
    std::optional<LevelPlan> Level;
    std::vector<std::string> Errors;
    bool Ok() const { return Level.has_value(); }
};

// The picture's rectangle on the plane; every area lies inside it.
inline constexpr float PictureHalfWidth = 2.0f;
inline constexpr float PictureMinZ = -2.0f;
inline constexpr float PictureMaxZ = 2.4f;

LevelParseResult ParseLevel(std::string_view text, std::string_view source);
LevelParseResult LoadLevelFile(const std::string& path);

std::optional<AreaShape> ParseShape(std::string_view name);
std::optional<MiniGame::SandPaint::Scripts::PaintableLevelData::ButtonColor>
ParseColor(std::string_view name);

} // namespace heist::content::sandpaint
