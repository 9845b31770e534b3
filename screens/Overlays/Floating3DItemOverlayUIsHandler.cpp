/*
 * Keeps the corner points of the overlay camera's view in static state, measured at the distance
 * of the overlays' parent. Initialize has to run first, because it copies the scene references
 * that the static methods read. UpdateBorders then measures again from those copies and relates
 * the present screen width to the first one. The state belongs to the component that initialized
 * it last and is cleared when that one is destroyed.
 */
#include "screens/Overlays/Floating3DItemOverlayUIsHandler.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/render/Screen.h"

namespace UI::Overlays {

void Floating3DItemOverlayUIsHandler::Initialize() {
    _owner = this;
    // Both references must be copied before MeasureViewport, which reads only the static ones.
    _cameraStatic = _camera;
    _overlaysParentStatic = _overlaysParent;
    MeasureViewport();
    _resStartWidth = float(engine::Screen::Width());
    _defaultScale = GetTransform()->LocalScale();
}

// False means a reference was missing; the three points then keep their former values.
bool Floating3DItemOverlayUIsHandler::MeasureViewport() {
    engine::Camera* camera = _cameraStatic.Get();
    engine::Transform* parent = _overlaysParentStatic.Get();
    if (!camera || !parent) {
        engine::Log::Error(
            "Floating3DItemOverlayUIsHandler: the overlay camera or the overlays parent is missing");
        return false;
    }
    // The distance becomes the z of each viewport point, so the corners are taken as far from the
    // camera as the parent is.
    float d = engine::Vector3::Distance(camera->GetTransform()->Position(), parent->Position());
    _viewportTopLeft = camera->ViewportToWorldPoint(engine::Vector3(0, 1, d));
    _viewportBottomRight = camera->ViewportToWorldPoint(engine::Vector3(1, 0, d));
    _viewportHalfBottomRight = camera->ViewportToWorldPoint(engine::Vector3(1, 0.5f, d));
    return true;
}

// A start width of 1080 and a present width of 720 give 720 / 1080, about 0.67. If the measuring
// fails, the ratio stays as it was.
void Floating3DItemOverlayUIsHandler::UpdateBorders() {
    if (!MeasureViewport()) return;
    // Before any Initialize there is no start width to compare with.
    if (_resStartWidth > 0.0f) _currentResolutionRatio = float(engine::Screen::Width()) / _resStartWidth;
}

engine::Vector3
Floating3DItemOverlayUIsHandler::ScreenPointToOverlayUIPoint(const engine::Vector3& screenPoint) {
    engine::Camera* camera = _cameraStatic.Get();
    // Without a camera the point comes back unconverted, still in screen units.
    return camera ? camera->ScreenToWorldPoint(screenPoint) : screenPoint;
}

void Floating3DItemOverlayUIsHandler::SetActiveCurrentFloatingObject(bool active) {
    if (auto* parent = _overlaysParentStatic.Get()) parent->GetGameObject()->SetActive(active);
}

engine::Vector3 Floating3DItemOverlayUIsHandler::CameraUp() {
    engine::Camera* camera = _cameraStatic.Get();
    return camera ? camera->GetTransform()->Up() : engine::Vector3::Up();
}

void Floating3DItemOverlayUIsHandler::ResetStaticState() {
    _owner.Reset();
    _cameraStatic.Reset();
    _overlaysParentStatic.Reset();
    _viewportTopLeft = _viewportBottomRight = _viewportHalfBottomRight = engine::Vector3::Zero();
    _resStartWidth = 0.0f;
    _defaultScale = engine::Vector3::One();
    _currentResolutionRatio = 1.0f;
}

void Floating3DItemOverlayUIsHandler::OnDestroy() {
    // A component that a later Initialize has replaced as owner must not wipe its successor's
    // state.
    if (_owner.Get() == this) ResetStaticState();
}

} // namespace UI::Overlays
