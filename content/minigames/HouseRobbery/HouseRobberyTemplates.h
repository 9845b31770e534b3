#pragma once
// HouseRobbery's templates, built from primitives: the minigame
// ("MiniGame.HouseRobbery": the front wall with its door, the camera that
// walks in, the bag's weight bar, the money burst) and one room template a
// level ("HouseRobbery.<n>": walls, floor, furniture and the valuables,
// each with its money label and its tap collider).
#include "content/minigames/HouseRobbery/HouseRobberyLevelFile.h"
#include "engine/core/Template.h"
#include "engine/math/Color.h"

#include <vector>

namespace heist::content::houserobbery {

inline constexpr const char* TemplateName = "MiniGame.HouseRobbery";
inline constexpr const char* Owner = "HouseRobbery";

struct Palette {
    static constexpr engine::Color Night{0.10f, 0.10f, 0.16f};
    static constexpr engine::Color Wall{0.82f, 0.74f, 0.62f};
    static constexpr engine::Color BackWall{0.74f, 0.66f, 0.56f};
    static constexpr engine::Color Floor{0.52f, 0.36f, 0.24f};
    static constexpr engine::Color FloorLine{0.46f, 0.31f, 0.2f};
    static constexpr engine::Color Front{0.35f, 0.38f, 0.45f};
    static constexpr engine::Color Door{0.45f, 0.27f, 0.15f};
    static constexpr engine::Color Wood{0.55f, 0.36f, 0.22f};
    static constexpr engine::Color Fabric{0.30f, 0.42f, 0.62f};
    static constexpr engine::Color Sheet{0.92f, 0.92f, 0.96f};
    static constexpr engine::Color Dark{0.12f, 0.12f, 0.14f};
    static constexpr engine::Color Screen{0.20f, 0.45f, 0.75f};
    static constexpr engine::Color Gold{0.98f, 0.78f, 0.2f};
    static constexpr engine::Color Cash{0.40f, 0.72f, 0.38f};
    static constexpr engine::Color Vase{0.30f, 0.55f, 0.82f};
    static constexpr engine::Color Art{0.92f, 0.45f, 0.3f};
    static constexpr engine::Color Gem{0.85f, 0.2f, 0.45f};
    static constexpr engine::Color Silver{0.78f, 0.8f, 0.84f};
    static constexpr engine::Color LabelBack{0.08f, 0.1f, 0.08f, 0.8f};
    static constexpr engine::Color LabelText{0.45f, 1.0f, 0.45f};
    static constexpr engine::Color BarBack{0.0f, 0.0f, 0.0f, 0.55f};
    static constexpr engine::Color BarFill{0.98f, 0.72f, 0.2f};
};

engine::Template MakeRoomTemplate(const RoomPlan& room, int index);
engine::Template MakeTemplate(const std::vector<RoomPlan>& rooms);

} // namespace heist::content::houserobbery
