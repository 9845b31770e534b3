/*
 * Plain data with no methods of its own: the code that runs a level reads and writes these public
 * members directly. Single parts and lists of parts are kept as engine::Ref handles, while the
 * cells are stored as BlockCoordinate values.
 */
#pragma once
// One level template's parts: its wall, tool, laser devices (one a skin),
// the animated pieces and the cells that leave with the plunger.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "minigames/LaserCutter/BlockCoordinate.h"
#include "minigames/LaserCutter/ClipperController.h"
#include "minigames/LaserCutter/LaserBehaviour.h"
#include "minigames/terrain/LaserCutterClippers.h"

#include <vector>

namespace MiniGame::LaserCutter_Minigame::LaserCutter_Scripts {

class LaserCutterLevel : public engine::Component {
public:
    engine::Ref<ClipperController> _clipperController;
    engine::Ref<DestructibleMesh::DestructibleTerrain> _destructible;
    engine::Ref<LaserBehaviour> _laser;
    engine::Ref<engine::GameObject> _plungerObject;
    engine::Ref<engine::Transform> _lastTouchPoint;
    std::vector<engine::Ref<LaserBehaviour>> _laserBehaviours;
    engine::Ref<engine::Animator> _thiefAnimator;
    engine::Ref<engine::Animator> _plungerAnimator;
    engine::Ref<engine::Animator> _diamondAnimator;
    // These two lists hold grid coordinates, not scene objects; the similarly named
    // objectsToDestroy and objectsToVacuum below refer to GameObjects and Transforms, so the pairs
    // cannot be swapped.
    std::vector<BlockCoordinate> _objectsToDestroyIndex;
    std::vector<BlockCoordinate> _objectsToVacuumIndex;
    // The default is 1, not 0, so a level whose data leaves it out begins with a count of one.
    int _activatedClipperCount = 1;
    std::vector<engine::Ref<engine::Transform>> objectsToVacuum;
    std::vector<engine::Ref<engine::GameObject>> objectsToDestroy;
};

} // namespace MiniGame::LaserCutter_Minigame::LaserCutter_Scripts
