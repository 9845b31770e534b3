#pragma once
// The board's shared look: materials of the two colours, of plain slots and
// lines, and of stars; the slot meshes of each state; the burst a target
// plays when it is fulfilled.
#include "engine/core/Component.h"
#include "engine/core/Template.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <memory>

namespace DotSync {

class DotSyncAssets : public engine::Component {
public:
    std::shared_ptr<engine::Material> GreenMaterial;
    std::shared_ptr<engine::Material> RedMaterial;
    std::shared_ptr<engine::Material> DefaultMaterial;
    std::shared_ptr<engine::Material> StarMaterial;
    std::shared_ptr<engine::Mesh> NormalMesh;
    std::shared_ptr<engine::Mesh> WaitingMesh;
    std::shared_ptr<engine::Mesh> StarMesh;
    // A template whose object carries a particle system.
    engine::Template ParticleGO;
};

} // namespace DotSync
