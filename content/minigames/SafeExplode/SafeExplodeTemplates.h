#pragma once
// SafeExplode's templates: the minigame ("MiniGame.SafeExplode": manager,
// controller, camera and its follow, the digging tool, the touch canvas)
// and a level template per level file: a tall slab whose lower left corner
// stands at SlabOrigin, pockets carved by start clips, the collected ball
// (bright, with a trail) above pockets of plain balls, camera steps, the cup
// with its FinishTrigger under the slab, an optional hazard, the digging
// plane with its TargetPlane, and the character who walks and dances.
#include "content/minigames/SafeExplode/SafeExplodeLevelData.h"
#include "engine/core/Component.h"
#include "engine/core/Template.h"
#include "engine/math/Vector3.h"

#include <vector>

namespace heist::content::safeexplode {

inline constexpr const char* MiniGameTemplateName = "MiniGame.SafeExplode";
inline constexpr int PlaneLayer = 9;
inline constexpr float BallRadius = 0.18f;
inline constexpr float DigDiameter = 0.9f;

// Sizes the orthographic view to the phone so the slab's width and the
// bands stay whole; the camera's position is the follow's.
class SafeExplodeCameraFit : public engine::Component {
public:
    float HalfWidth = 3.0f;
    float HalfHeight = 5.0f;
    void Awake() override { Fit(); }
    void LateUpdate() override { Fit(); }

private:
    void Fit();
};

engine::Vector3 SlabOrigin(const LevelPlan& level);

engine::Template MakeLevelTemplate(const LevelPlan& level, int index);
engine::Template MakeMiniGameTemplate(const std::vector<LevelPlan>& levels);

} // namespace heist::content::safeexplode
