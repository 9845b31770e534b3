/*
 * Drags a UI square by keeping the offset between its position and the finger's point, both in the
 * parent's space. Grab stores that offset on a press or a hand-over, OnObjectDragged adds it back
 * on each move, and Show makes the colour and label follow the holding finger. The base class
 * tracks the fingers and calls the handlers.
 */
#include "content/placeholder/PlaceholderDragSquare.h"

#include "engine/input/EventSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"

#include <string>

namespace heist::content {

namespace {
const engine::Color Resting(0.95f, 0.95f, 0.97f, 1.0f);
const engine::Color HeldByFirst(1.0f, 0.78f, 0.3f, 1.0f);
const engine::Color HeldByOther(0.45f, 0.85f, 1.0f, 1.0f);
} // namespace

void PlaceholderDragSquare::InitOnActivate() {
    MultiTouchSupport = true;
    // Drawn from the base's own finger id, so the look agrees with HeldBy from the start.
    Show(_touchingInputID);
}

bool PlaceholderDragSquare::ToParent(const engine::Vector2& screen, engine::Vector2& local) const {
    auto* parent = GetGameObject()->Parent();
    auto* parentRect = parent ? parent->GetComponent<engine::RectTransform>() : nullptr;
    // Without a parent rect `local` is not written, so callers must check the result before they
    // use it.
    if (!parentRect) return false;
    auto* canvas = GetComponentInParent<engine::ui::Canvas>();
    const engine::Camera* camera = canvas ? canvas->EventCamera() : nullptr;
    return engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*parentRect, screen, camera,
                                                                            local);
}

void PlaceholderDragSquare::Grab(const engine::Vector2& screen, int finger) {
    engine::Vector2 local;
    if (ToParent(screen, local)) {
        engine::Vector3 at = GetTransform()->LocalPosition();
        // A square at (40, 10) grabbed at (50, 30) stores (-10, -20); a drag to (100, 100) then
        // puts it at (90, 80).
        _grabOffset = engine::Vector2(at.x, at.y) - local;
    }
    Show(finger);
}

void PlaceholderDragSquare::OnObjectSelected(const engine::PointerEventData& data) {
    Grab(data.Position, data.PointerId);
}

void PlaceholderDragSquare::OnObjectDragged(const engine::PointerEventData& data) {
    engine::Vector2 local;
    if (!ToParent(data.Position, local)) return;
    engine::Vector2 to = local + _grabOffset;
    engine::Vector3 at = GetTransform()->LocalPosition();
    GetTransform()->SetLocalPosition(engine::Vector3(to.x, to.y, at.z));
}

void PlaceholderDragSquare::OnFingerChanged(const engine::PointerEventData&, int newFingerID) {
    ++_handOvers;
    // The new finger holds the square where it is now, at its own grab point.
    const engine::PointerEventData* next = engine::EventSystem::GetPointerData(newFingerID);
    // The offset is taken afresh, since the old finger's offset would make the square jump by the
    // distance between the two fingers.
    if (next)
        Grab(next->Position, newFingerID);
    else
        Show(newFingerID);
}

void PlaceholderDragSquare::OnObjectReleased(const engine::PointerEventData&) {
    Show(-1);
}

// A negative id means at rest, 0 gets the first finger's colour, and a higher id the other one.
// Image and label are each optional.
void PlaceholderDragSquare::Show(int finger) {
    if (auto* image = _image.Get())
        image->Color = finger < 0 ? Resting : finger == 0 ? HeldByFirst : HeldByOther;
    if (auto* label = _label.Get())
        label->SetText(finger < 0 ? "drag me" : "finger " + std::to_string(finger));
}

} // namespace heist::content
