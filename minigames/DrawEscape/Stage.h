#pragma once
// One room of a DrawEscape level, as the level's author set it up.
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/extras/PaintableTexture.h"
#include "engine/render/ParticleSystem.h"

#include <vector>

namespace MiniGame::DrawEscape_Minigame::DrawEscape_Scripts {

class DrawEscapeCollectableObject;
class DrawEscapePathDrawer;
class DrawEscapePoliceBehaviour;

struct Stage {
    // The floor the drawn line is painted on; cleared when a drawing is thrown away.
    engine::Ref<engine::PaintableTexture> DrawableArea;
    // Where the camera stands while this stage is played (read as its local position).
    engine::Ref<engine::Transform> CameraViewTransform;
    engine::Ref<DrawEscapePathDrawer> PathDrawer;
    // Marker at the exit door, shown when the stage begins.
    engine::Ref<engine::GameObject> DoorHintCircle;
    // The door opens by its own animation ("Unlock"); else its leaf turns open.
    bool DoorHaveAnimator = false;
    engine::Ref<engine::Animator> DoorAnimator;
    engine::Ref<engine::GameObject> DoorObject;
    // The walk out through the door.
    engine::Ref<engine::GameObject> ExitWayStart;
    engine::Ref<engine::GameObject> ExitWayEnd;
    // Police guard the door until the thief changes outfit.
    bool IsPoliceHoldingDoor = false;
    std::vector<engine::Ref<DrawEscapePoliceBehaviour>> HolderPolices;
    bool IsContainingStealableObjects = false;
    std::vector<engine::Ref<DrawEscapeCollectableObject>> Stealables;
    bool HasKeyOnStage = false;
    engine::Ref<DrawEscapeCollectableObject> Key;
    // Highlight around the key.
    engine::Ref<engine::GameObject> KeyParticle;
    bool HasOutfitsOnStage = false;
    std::vector<engine::Ref<DrawEscapeCollectableObject>> Outfits;
    // Their start colour tells a locked door (red) from an open one (green).
    std::vector<engine::Ref<engine::ParticleSystem>> _doorCheckpointParticles;
};

} // namespace MiniGame::DrawEscape_Minigame::DrawEscape_Scripts
