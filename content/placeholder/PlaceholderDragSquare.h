#pragma once
// A square on the placeholder card that a finger can drag: the point it was
// grabbed at stays under the finger that holds it. It takes part in
// multi-touch hand-over: when the holding finger lifts while another one
// is still on the square, that finger holds it from where it is (the square
// changes colour and names the finger). Presses on the square are its own:
// they neither win nor fail the level.
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/Input/PlayerInputBase.h"

namespace engine {
class RectTransform;
}
namespace engine::ui {
class Image;
class Text;
} // namespace engine::ui

namespace heist::content {

class PlaceholderDragSquare : public PlayerInputBase {
public:
    // The finger holding the square, -1 when it lies still.
    int HeldBy() const { return _touchingInputID; }
    int HandOvers() const { return _handOvers; }

    // Scene data.
    engine::Ref<engine::ui::Image> _image;
    engine::Ref<engine::ui::Text> _label;

protected:
    void OnMultitouchOtherFingersDragged(const engine::PointerEventData&) override {}
    void OnObjectDragged(const engine::PointerEventData& data) override;
    void OnObjectSelected(const engine::PointerEventData& data) override;
    void OnObjectReleased(const engine::PointerEventData& data) override;
    void OnFingerChanged(const engine::PointerEventData& oldFingerData, int newFingerID) override;
    void InitOnActivate() override;

private:
    // The screen point in the parent rect's space, when the ray meets it.
    bool ToParent(const engine::Vector2& screen, engine::Vector2& local) const;
    void Grab(const engine::Vector2& screen, int finger);
    void Show(int finger);

    engine::Vector2 _grabOffset;
    int _handOvers = 0;
};

} // namespace heist::content
