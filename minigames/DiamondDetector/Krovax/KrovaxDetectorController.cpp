/*
 * Turns pointer drags into target positions held inside the current piece's boundary, and scales
 * its own object to hide or show the model. Start builds the boundaries, and each SetBoundary call
 * then steps Index to the next one. OnDrag records the point it reaches in _charModelPos, which
 * OnSelected reads on the next press.
 */
#include "minigames/DiamondDetector/Krovax/KrovaxDetectorController.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/tween/Tween.h"
#include "game/Haptics/VibrationManager.h"

#include <algorithm>

namespace MiniGame::DiamondDetector_Minigame::DiamondDetector_Scripts::_Krovax_Scripts {

using engine::Ref;
using engine::Tween;
using engine::Vector3;

void KrovaxDetectorController::Start() {
    DiamondDetectorController::Start();
    GetTransform()->SetLocalScale(Vector3::Zero());
    FillBoundaries();
    Ref<KrovaxDetectorController> self(this);
    // Start has already set the scale to zero, so the detector stays hidden until this call. The
    // Ref is tested in case the component is gone by then.
    Tween::DelayedCall(Ref<engine::Object>(GetGameObject()), GrowAfterSeconds, [self] {
        if (auto* me = self.Get()) me->SetScale(Vector3::One());
    });
}

// Reads the model's pose as it stands, so it has to run before SetBoundary turns the model. The
// first boundary keeps that pose; the other two share one box and one angle and start a unit
// lower, so a start of (0, 2, 5) gives (0, 1, 5). Calling it again also rewinds Index to the first
// piece.
void KrovaxDetectorController::FillBoundaries() {
    auto* model = Model();
    Vector3 start = model ? model->Position() : _initialPosition;
    Vector3 angle = model ? model->EulerAngles() : Vector3::Zero();
    Vector3 lower = start - Vector3(0, 1, 0);
    _boundaries = {
        DetectorBoundaries(-0.1f, 0.1f, 0.13f, 0.3f, start, angle),
        DetectorBoundaries(-0.5f, 0.1f, -1.25f, -0.4f, lower, LowerPiecesAngle),
        DetectorBoundaries(-0.5f, 0.1f, -1.25f, -0.4f, lower, LowerPiecesAngle),
    };
    Index = 0;
}

const DetectorBoundaries* KrovaxDetectorController::Boundary() const {
    // Has to come before the clamp, whose upper limit would be -1 for an empty list, below its
    // lower limit of 0. Index is public, and the clamp brings a stray value to the nearest
    // boundary.
    if (_boundaries.empty()) return nullptr;
    return &_boundaries[size_t(std::clamp(Index, 0, int(_boundaries.size()) - 1))];
}

void KrovaxDetectorController::SetBoundary() {
    // Index moves first, so the first call applies the second piece's boundary and the first
    // piece's is never applied here. With 3 boundaries, a fourth piece makes Index 3, which is
    // logged and put back to 2.
    ++Index;
    if (Index >= int(_boundaries.size())) {
        engine::Log::Warning("KrovaxDetectorController: piece {0} has no boundary of its own, there are {1}; "
                             "the last is kept",
                             Index, _boundaries.size());
        Index = int(_boundaries.size()) - 1;
    }
    const DetectorBoundaries* b = Boundary();
    if (!b) return;
    if (auto* model = Model()) model->SetEulerAngles(b->Angle);
    if (auto* target = Target()) target->SetLocalPosition(b->InitialPosition);
}

void KrovaxDetectorController::SetScale(const Vector3& scale) {
    Tween::Scale(Ref<engine::Transform>(GetTransform()), scale, ScaleSeconds);
}

void KrovaxDetectorController::OnSelected() {
    Managers::VibrationManager::TransientVibration(PressIntensity, PressSharpness);
    // Only x and y come from the stored point; z is forced to PlaneZ, whatever the stored value
    // holds.
    if (auto* target = Target()) target->SetPosition(Vector3(_charModelPos.x, _charModelPos.y, PlaneZ));
    SetTrigger(TurnTrigger);
    UnlockMeter();
}

void KrovaxDetectorController::OnDrag(const engine::PointerEventData& data) {
    auto* target = Target();
    const DetectorBoundaries* b = Boundary();
    if (!target || !b) return;
    Vector3 at = target->Position();
    // The clamp works on the result, not on the drag step: for the first piece, a drag that would
    // bring x to 0.25 stops at 0.1.
    float x = std::clamp(at.x + data.Delta.x * _stepSize, b->XMin, b->XMax);
    float y = std::clamp(at.y + data.Delta.y * _stepSize, b->YMin, b->YMax);
    _charModelPos = Vector3(x, y, PlaneZ);
    target->SetLocalPosition(_charModelPos);
}

void KrovaxDetectorController::OnReleased() {
    Managers::VibrationManager::TransientVibration(ReleaseIntensity, ReleaseSharpness);
    SetTrigger(IdleTrigger);
    LockMeterWhenFull();
}

} // namespace MiniGame::DiamondDetector_Minigame::DiamondDetector_Scripts::_Krovax_Scripts
