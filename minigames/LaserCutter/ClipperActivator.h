#pragma once
// A red marker on the wall: touched by the cutting tool's trigger it fires
// once, its circle cutting a hole where it stands.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics3d/SphereCollider.h"
#include "minigames/terrain/LaserCutterClippers.h"

namespace MiniGame::LaserCutter_Minigame::LaserCutter_Scripts {

class ClipperActivator : public engine::Component {
public:
    // Kept on an inactive object until the activator fires.
    engine::Ref<DestructibleMesh::Clippers::AwakeCircleClipper> _clipper;
    engine::Ref<engine::SphereCollider> _collider;
    engine::Ref<engine::GameObject> _visual;

    // Once: later calls do nothing.
    void Fire();
    bool Fired() const { return _fired; }

private:
    bool _fired = false;
};

} // namespace MiniGame::LaserCutter_Minigame::LaserCutter_Scripts
