#pragma once
// LaserCutter's templates: the minigame ("MiniGame.LaserCutter": manager,
// controller, camera on its animated rig, the touch canvas) and a level
// template per level file: a grey wall before a glowing diamond, red
// activators on the wall, the tool with its cutting ring under a rig offset
// from the level's origin, one laser device per skin, the thief and the
// plunger. Levels stand at the origin; the wall's centre is WallCentre.
#include "content/minigames/LaserCutter/LaserCutterLevelData.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"

#include <vector>

namespace MiniGame::LaserCutter_Minigame::LaserCutter_Scripts {
class ClipperController;
}

namespace heist::content::lasercutter {

inline constexpr const char* MiniGameTemplateName = "MiniGame.LaserCutter";
inline constexpr engine::Vector3 WallCentre{0.0f, 0.7f, 0.0f};
// The tool and the activators stand this far before the wall's face.
inline constexpr float ToolPlaneZ = -0.35f;
inline constexpr float ToolReach = 0.22f;
inline constexpr float ActivatorReach = 0.22f;

// Keeps the tool under the finger: the drag's pixels times the frame time
// times _moveSpeed is the camera's world-per-pixel at the nominal frame rate.
class LaserCutterToolFit : public engine::Component {
public:
    static constexpr float NominalFrameRate = 60.0f;
    engine::Ref<engine::Camera> Camera;
    engine::Ref<MiniGame::LaserCutter_Minigame::LaserCutter_Scripts::ClipperController> Clipper;
    void LateUpdate() override;
};

// The wall's lower left corner in level space.
engine::Vector3 WallOrigin(const LevelPlan& level);

engine::Template MakeLevelTemplate(const LevelPlan& level, int index);
engine::Template MakeMiniGameTemplate(const std::vector<LevelPlan>& levels);

} // namespace heist::content::lasercutter
