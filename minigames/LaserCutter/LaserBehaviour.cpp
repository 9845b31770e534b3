/*
 * Makes the beam, the sparks and the model follow the aim point each frame while updates are
 * active. Visibility is switched separately from this tracking, so a hidden beam is already in
 * position when it is shown.
 */
#include "minigames/LaserCutter/LaserBehaviour.h"

namespace MiniGame::LaserCutter_Minigame::LaserCutter_Scripts {

void LaserBehaviour::ActivateUpdates() {
    // Without this guard a second call would attach LaserUpdate again and run it twice per frame.
    if (_updating) return;
    _updating = true;
    OnUpdate.Attach(this, &LaserBehaviour::LaserUpdate);
}

void LaserBehaviour::DeactivateUpdates() {
    _updating = false;
    OnUpdate.Detach(this, &LaserBehaviour::LaserUpdate);
}

void LaserBehaviour::ShowBeam(bool shown) {
    if (auto* particle = _laserParticle.Get()) particle->GetGameObject()->SetActive(shown);
    if (auto* line = _lineRenderer.Get()) line->SetEnabled(shown);
}

bool LaserBehaviour::BeamShown() const {
    auto* line = _lineRenderer.Get();
    // The line alone decides: with no line renderer the answer is false, even if the sparks are
    // on.
    return line && line->Enabled();
}

void LaserBehaviour::ShowModel(bool shown) {
    if (auto* model = _laserModelParent.Get()) model->GetGameObject()->SetActive(shown);
}

void LaserBehaviour::LaserUpdate() {
    auto* aim = _lastTouchPoint.Get();
    if (!aim) return;
    if (auto* line = _lineRenderer.Get()) {
        // Indexes 0 and 1 are written below, so the line needs at least two points.
        if (line->PositionCount() < 2) line->SetPositionCount(2);
        // With no start point, the beam's near end stays where it was last set.
        if (auto* start = _laserRendererStartPoint.Get()) line->SetPosition(0, start->Position());
        line->SetPosition(1, aim->Position());
    }
    if (auto* particle = _laserParticle.Get()) particle->GetTransform()->SetPosition(aim->Position());
    if (auto* model = _laserModelParent.Get()) model->LookAt(*aim);
}

} // namespace MiniGame::LaserCutter_Minigame::LaserCutter_Scripts
