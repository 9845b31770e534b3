#pragma once
// A number tile on the tablet. A tap puts it into the first free slot and
// reports its value (OnPlus); a second tap takes it back, reports the
// removal (OnMinus) and frees the slot (OnExit). The tile's own colour
// tweens (the hint pulse, the red flash of a wrong pair) are hosted on its
// object, so a tap or a freed slot cancels them all at once.
//
// While the equation manager has locked the tiles (a solved equation until
// the next is set up, and for good after the last) taps change nothing.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/input/PointerHandlers.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"

namespace MiniGame::TurnOffElectricity_Minigame::TurnOffElectricity_Scripts {

class SlotManager;

class DraggableNumber : public engine::Component,
                        public engine::IPointerDown,
                        public engine::IPointerUp,
                        public engine::IPointerClick {
public:
    static constexpr int NoSlot = 999;
    static constexpr float HintDelaySeconds = 0.5f;
    static constexpr float HintLegSeconds = 0.25f;
    static constexpr int HintRoundTrips = 2;
    static constexpr engine::Color HintColor{0.0f, 1.0f, 0.0f, 1.0f};
    static constexpr float FalseLegSeconds = 0.45f;
    static constexpr float PressIntensity = 0.5f;
    static constexpr float PlaceIntensity = 1.0f;

    void Initialize();
    void Start() override;

    void OnPointerDown(const engine::PointerEventData& data) override;
    void OnPointerUp(const engine::PointerEventData& data) override;
    void OnPointerClick(const engine::PointerEventData& data) override;

    // Places the tile in the first free slot, or takes it back when placed.
    void GetAvailableSlot();
    void ResetPosition();
    // As at the start of an equation: colour, text, position, no slot, nothing counted.
    void Reset();
    void LateReset();
    void SetId(int id) { _slotId = id; }
    bool GetReservedVolt() const { return _placed; }
    // Flashes between the current colour and `color` until ResetColor.
    void RunFalseStatement(const engine::Color& color);
    void ResetColor();

    void SetTapsLocked(bool locked) { _tapsLocked = locked; }
    bool TapsLocked() const { return _tapsLocked; }
    int SlotId() const { return _slotId; }
    bool WasOnSlot() const { return _wasOnSlot; }
    engine::Color InitialColor() const { return _initialColor; }
    engine::Vector3 InitialPosition() const { return _initialPosition; }
    engine::TextMesh* TextLabel() const { return _textMesh.Get(); }
    engine::SpriteRenderer* Background() const { return _background.Get(); }

    // ---- Template data ----
    engine::Ref<SlotManager> _slotManager;
    engine::Ref<engine::Transform> _rectTransform;
    engine::Ref<engine::SpriteRenderer> _background;

    int VoltNumber = 0;

    engine::Event<int> OnReserved;
    engine::Event<int> OnExit;
    engine::Event<int> OnPlus;
    engine::Event<int> OnMinus;

private:
    engine::Transform* Moved() const;
    void ShowValue();
    void CancelTweens();

    engine::Ref<engine::TextMesh> _textMesh;
    engine::Vector3 _initialPosition;
    engine::Color _initialColor = engine::Color::White();
    int _slotId = NoSlot;
    bool _wasOnSlot = false;
    bool _placed = false;
    bool _tapsLocked = false;
};

} // namespace MiniGame::TurnOffElectricity_Minigame::TurnOffElectricity_Scripts
