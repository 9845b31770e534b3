/*
 * Runs one slot: its look, its rest point and what a dot's arrival sets off. Initialize prepares
 * the look and the point, and SomethingMovedIn records a dot, then subscribes to its MoveFinished
 * if a target or star is due. The matching handler changes the look, places the point again and
 * unsubscribes; for a target it then raises BallPassed. The rest point is a child of the slot, so
 * each change of the slot's scale must be followed by RecalculateMoveToTransform.
 */
#include "minigames/DotSync/DotSlot.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "game/Haptics/VibrationManager.h"
#include "minigames/DotSync/Dot.h"
#include "minigames/DotSync/DotSyncAssets.h"

namespace DotSync {

using engine::Vector3;

void DotSlot::Initialize(engine::Camera* camera, DotSyncAssets* dotSyncAssets) {
    engine::GameObject* go = GetGameObject();
    if (go->ChildCount() > 0) {
        _moveToTransform = go->GetChild(0)->GetTransform();
    } else {
        // Authored slots carry their rest point; one built without it still gets a place for its dot.
        _moveToTransform = engine::GameObject::Create("MoveTo", go)->GetTransform();
    }

    if (dotSyncAssets && dotSyncAssets->ParticleGO) {
        engine::Ref<engine::GameObject> burst = engine::Instantiate(dotSyncAssets->ParticleGO, go);
        if (burst) {
            burst->GetTransform()->SetLocalPosition(Vector3::Zero());
            burst->GetTransform()->SetLocalScale(Vector3::One());
            // After the move-to point: the first child stays the rest point.
            burst->GetTransform()->SetAsLastSibling();
            _particle = burst->GetComponentInChildren<engine::ParticleSystem>(true);
        }
    }

    _camera = camera;
    _mesh = GetComponent<engine::MeshFilter>();
    _meshRenderer = GetComponent<engine::MeshRenderer>();
    _dotSyncAssets = dotSyncAssets;

    if (dotSyncAssets) {
        // Being a target wins over having a star.
        if (IsTarget())
            SetLook(dotSyncAssets->WaitingMesh,
                    NeedsToChange == DotSync::DotColor::Red ? dotSyncAssets->RedMaterial
                                                            : dotSyncAssets->GreenMaterial,
                    TargetScale);
        else if (_hasStar)
            SetLook(dotSyncAssets->StarMesh, dotSyncAssets->StarMaterial, StarScale);
        else
            SetLook(dotSyncAssets->NormalMesh, dotSyncAssets->DefaultMaterial, NormalScale);
    }
    // Last, as it needs the camera and the final scale; a scale set afterwards would shift the
    // child point.
    RecalculateMoveToTransform(false);
}

void DotSlot::SetLook(const std::shared_ptr<engine::Mesh>& mesh,
                      const std::shared_ptr<engine::Material>& material, float scale) {
    // A null mesh or material keeps the present one, while the scale is applied regardless.
    if (auto* filter = _mesh.Get(); filter && mesh) filter->SetMesh(mesh);
    if (auto* renderer = _meshRenderer.Get(); renderer && material) renderer->SetSharedMaterial(material);
    GetTransform()->SetLocalScale(Vector3::One() * scale);
}

void DotSlot::RecalculateMoveToTransform(bool) {
    auto* point = _moveToTransform.Get();
    if (!point) return;
    Vector3 at = GetTransform()->Position();
    Vector3 toward = Vector3::Zero();
    if (auto* camera = _camera.Get()) toward = (camera->GetTransform()->Position() - at).Normalized();
    // With the slot at (0,0,0) and the camera at (0,0,-10), toward is (0,0,-1) and the point lands
    // at (0,0,-1). Without a camera it lies on the slot itself.
    point->SetPosition(at + toward * RestDistance);
    if (auto* dot = _dot.Get()) dot->Move();
}

Dot* DotSlot::GetDot() const {
    return _dot.Get();
}

void DotSlot::SomethingMovedOut(Dot*) {
    _dot = nullptr;
}

void DotSlot::SomethingMovedIn(Dot* dot) {
    // Recorded first, because the recalculation re-aims the dot found in _dot. A null dot just
    // empties the slot.
    _dot = dot;
    RecalculateMoveToTransform(true);
    if (!dot) return;
    // _changed is set on arrival, so a second matching dot cannot fulfil the target again. A dot
    // that fails this test can still take a star.
    if (IsTarget() && dot->GetDotColor() == NeedsToChange && !_changed) {
        Managers::VibrationManager::Vibrate(HapticPattern::Success);
        _changed = true;
        _changeDot = dot;
        // Attached after the recalculation, whose re-aim lands a held move; that landing must not
        // count as this arrival.
        dot->MoveFinished.Attach(this, &DotSlot::OnDotMoveFinishedChange);
        if (auto* particle = _particle.Get()) {
            // Stopped first so that the burst starts over.
            particle->Stop(true);
            particle->Play();
        }
        return;
    }
    if (_hasStar) {
        Managers::VibrationManager::Vibrate(HapticPattern::Success);
        // Cleared on arrival, so the next dot does not attach a second handler.
        _hasStar = false;
        _starDot = dot;
        dot->MoveFinished.Attach(this, &DotSlot::OnDotMoveFinishedStar);
    }
}

void DotSlot::OnDotMoveFinishedChange() {
    if (auto* assets = _dotSyncAssets.Get())
        SetLook(assets->NormalMesh, nullptr, NormalScale);
    else
        GetTransform()->SetLocalScale(Vector3::One() * NormalScale);
    // The scale went from 0.25 to 0.5, which pushed the child point from 1 unit away to 2; this
    // brings it and the dot back.
    RecalculateMoveToTransform(true);
    // Otherwise each later move of this dot would raise BallPassed again.
    if (auto* dot = _changeDot.Get()) dot->MoveFinished.Detach(this, &DotSlot::OnDotMoveFinishedChange);
    _changeDot = nullptr;
    // Raised last, when the slot's own state is settled for the listeners.
    BallPassed.Raise(this);
}

void DotSlot::OnDotMoveFinishedStar() {
    if (auto* assets = _dotSyncAssets.Get())
        SetLook(assets->NormalMesh, assets->DefaultMaterial, NormalScale);
    else
        GetTransform()->SetLocalScale(Vector3::One() * NormalScale);
    // Shrinking from 15 to 0.5 would leave the point only 1/30 unit from the slot.
    RecalculateMoveToTransform(true);
    if (auto* dot = _starDot.Get()) dot->MoveFinished.Detach(this, &DotSlot::OnDotMoveFinishedStar);
    _starDot = nullptr;
}

} // namespace DotSync
