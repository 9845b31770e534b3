/*
 * Turns drag events into clamped steps of the tool's holder. Drags arrive only between
 * StartClipper and StopClipper, which also switch the tool object; each one passes through OnDrag,
 * which adds the frame time, to Move.
 */
#include "minigames/LaserCutter/ClipperController.h"

#include "engine/time/Time.h"

namespace MiniGame::LaserCutter_Minigame::LaserCutter_Scripts {

void ClipperController::StartClipper() {
    if (auto* input = _inputHandler.Get()) {
        // Detaching first keeps a single subscription when StartClipper runs twice; two would move
        // the tool twice for each drag.
        input->DragInput.Detach(this, &ClipperController::OnDrag);
        input->DragInput.Attach(this, &ClipperController::OnDrag);
    }
    if (auto* clipper = _clipper.Get()) clipper->SetActive(true);
    _cutting = true;
}

void ClipperController::StopClipper() {
    if (auto* input = _inputHandler.Get()) input->DragInput.Detach(this, &ClipperController::OnDrag);
    if (auto* clipper = _clipper.Get()) clipper->SetActive(false);
    _cutting = false;
}

void ClipperController::OnDrag(const engine::PointerEventData& data) {
    Move(data.Delta, engine::Time::DeltaTime());
}

namespace {
// From 0.9 a step of 0.3 within -1 to 1 would reach 1.2, so 1 is returned.
float Clamped(float from, float translation, float low, float high) {
    float to = from + translation;
    if (to > high) return high;
    if (to < low) return low;
    return to;
}
} // namespace

void ClipperController::Move(const engine::Vector2& delta, float frameTime) {
    auto* holder = _clipperParent.Get();
    if (!holder) return;
    // Local throughout: a world x added to a local position would throw the
    // tool off by its parent's offset.
    _targetPos = holder->LocalPosition();
    // At speed 1, a drag of 20 pixels in a frame of 0.02 s moves the tool by 0.4.
    _xTranslation = frameTime * _moveSpeed * delta.x;
    _yTranslation = frameTime * _moveSpeed * delta.y;
    // Each axis is clamped separately, so a tool held against one side still slides along it; z
    // stays as it was.
    _targetPos.x = Clamped(_targetPos.x, _xTranslation, _xClampMin, _xClampMax);
    _targetPos.y = Clamped(_targetPos.y, _yTranslation, _yClampMin, _yClampMax);
    holder->SetLocalPosition(_targetPos);
}

} // namespace MiniGame::LaserCutter_Minigame::LaserCutter_Scripts
