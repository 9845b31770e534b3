#pragma once
// A place on the board a dot can rest on. It is an ordinary slot, a star
// slot until the first dot arrives, or a target that waits for a dot of its
// colour and is then fulfilled for good. Its first child is the move-to
// point, one unit from the slot toward the camera, where a dot on it rests.
//
// A dot's arrival counts at once (haptic, the fulfilled flag, the burst),
// but the look changes and BallPassed wait until that dot's move ends.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "minigames/DotSync/DotColor.h"
#include "minigames/DotSync/Neighbour.h"

#include <vector>

namespace DotSync {

class Dot;
class DotSyncAssets;

class DotSlot : public engine::Component {
public:
    static constexpr float RestDistance = 1.0f;
    static constexpr float TargetScale = 0.25f;
    static constexpr float StarScale = 15.0f;
    static constexpr float NormalScale = 0.5f;

    // Raised once, when the target has been fulfilled and that dot's move ended.
    engine::Event<DotSlot*> BallPassed;

    // ---- Scene data ----
    // None for an ordinary slot; Red or Green makes it a target of that colour.
    DotSync::DotColor NeedsToChange = DotSync::DotColor::None;
    // The dot that starts here; None starts empty.
    DotSync::DotColor DotColor = DotSync::DotColor::None;
    bool _hasStar = false;
    std::vector<Neighbour> Neighbours;

    void Initialize(engine::Camera* camera, DotSyncAssets* dotSyncAssets);
    void SomethingMovedIn(Dot* dot);
    // Places the move-to point again and re-aims the dot on the slot; the flag is not used.
    void RecalculateMoveToTransform(bool move = true);
    Dot* GetDot() const;
    engine::Transform* GetMoveToTransform() const { return _moveToTransform.Get(); }
    void SomethingMovedOut(Dot* dot);

    bool IsTarget() const { return NeedsToChange != DotSync::DotColor::None; }
    bool HasStar() const { return _hasStar; }
    bool IsFulfilled() const { return _changed; }
    engine::ParticleSystem* Particle() const { return _particle.Get(); }
    engine::MeshFilter* MeshFilterOf() const { return _mesh.Get(); }
    engine::MeshRenderer* MeshRendererOf() const { return _meshRenderer.Get(); }

private:
    friend class Dot;

    void OnDotMoveFinishedChange();
    void OnDotMoveFinishedStar();
    void SetLook(const std::shared_ptr<engine::Mesh>& mesh, const std::shared_ptr<engine::Material>& material,
                 float scale);

    engine::Ref<engine::Transform> _moveToTransform;
    engine::Ref<DotSyncAssets> _dotSyncAssets;
    engine::Ref<Dot> _dot;
    engine::Ref<engine::MeshFilter> _mesh;
    engine::Ref<engine::MeshRenderer> _meshRenderer;
    engine::Ref<engine::Camera> _camera;
    bool _changed = false;
    engine::Ref<engine::ParticleSystem> _particle;
    // The dots whose move end each handler waits for.
    engine::Ref<Dot> _changeDot;
    engine::Ref<Dot> _starDot;
};

} // namespace DotSync
