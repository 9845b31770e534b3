#pragma once
// WaterPipe's template ("MiniGame.WaterPipe"): the three grids already in
// the template (inactive until chosen), each piece a dark look (in place)
// and a light look (out of place) over a tile, the water source above the
// top-left piece whose dark look is the water running through the chosen
// grid, an orthographic camera fitted to the phone, and the canvas.
#include "content/minigames/WaterPipe/WaterPipeLevelData.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/math/Color.h"

#include <vector>

namespace heist::content::waterpipe {

inline constexpr const char* MiniGameTemplateName = "MiniGame.WaterPipe";
inline constexpr int LevelCount = 3;
inline constexpr float CellSize = 1.0f;

struct Palette {
    static constexpr engine::Color Background{0.12f, 0.16f, 0.20f};
    static constexpr engine::Color Tile{0.22f, 0.28f, 0.33f};
    static constexpr engine::Color Dark{0.20f, 0.22f, 0.25f};
    static constexpr engine::Color DarkRim{0.45f, 0.48f, 0.52f};
    static constexpr engine::Color Light{0.86f, 0.88f, 0.90f};
    static constexpr engine::Color Water{0.20f, 0.62f, 1.00f};
    static constexpr engine::Color Tap{0.70f, 0.52f, 0.20f};
};

// Shows the water of one grid only while that grid is the one played.
class WaterPipeWaterOfLevel : public engine::Component {
public:
    engine::Ref<engine::GameObject> Level;
    void LateUpdate() override;
};

engine::Template MakeMiniGameTemplate();

} // namespace heist::content::waterpipe
