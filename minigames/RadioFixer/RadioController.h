#pragma once
// The radio's knobs. Dragging up and down turns the knob being held
// (CharacterModel) and accumulates the drag in _deltaY, which sets the
// player's wave each frame (_deltaY / 40). When the amplitude is reached
// the hand moves to the second knob in 0.5 s with the knob input off, and
// the second knob starts from _deltaY 0. A press plays a heavy haptic and
// starts the continuous haptic, whose strength follows the drag; a release
// stops it with a light haptic. When the radio is fixed the input goes
// off for good and the second light turns green.
//
// A knob's z angle is read signed, in (-180, 180], before the step is
// added and clamped to [_xMinRot, _xMaxRot]: read in [0, 360) a knob
// turned just below 0 would snap to its maximum. The continuous haptic
// honours the player's haptics switch like every other haptic.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/PointerEventData.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
class SpriteRenderer;
class Transform;
} // namespace engine

namespace MiniGame::SpectrumFixer_Minigame::SpectrumFixer_Scripts {

class SpectrumBehaviour;
class SpectrumFixerInputManager;

class RadioController : public engine::Component {
public:
    static constexpr float DragPerAmplitude = 40.0f;
    static constexpr float MaxIntensityDrag = 160.0f;
    static constexpr float HapticSharpness = 0.05f;
    static constexpr float ContinuousSeconds = 99.0f;
    static constexpr float HandChangeSeconds = 0.5f;
    // The accumulated drag may run this far past the knob's bounds.
    static constexpr float DragSlack = 40.0f;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Moves the hand to the second knob: input off for HandChangeSeconds.
    void ChangeHand();
    // Input off for good; the second light turns green.
    void Dispose();

    // A z angle in [0, 360) as the engine reports it, read in (-180, 180].
    static float SignedAngle(float degrees);

    float DeltaY() const { return _deltaY; }
    float Intensity() const { return _intensity; }
    bool IsEnabled() const { return _enabled; }
    bool IsContinuousPlaying() const { return _continuousPlaying; }
    bool IsChangingHand() const { return _changingHand; }

    // ---- Template data ----
    engine::Ref<SpectrumFixerInputManager> _inputManager;
    engine::Ref<SpectrumBehaviour> _spectrum;
    engine::Ref<engine::Transform> _targetPosWithoutLerp;
    engine::Ref<engine::Transform> CharacterModel;
    engine::Ref<engine::Transform> Button_2;
    engine::Ref<engine::Transform> AnimationButton;
    engine::Ref<engine::GameObject> Hand_1;
    engine::Ref<engine::GameObject> Hand_2;
    engine::Ref<engine::GameObject> AnimationHand;
    engine::Ref<engine::SpriteRenderer> Light_1;
    engine::Ref<engine::SpriteRenderer> Light_2;
    engine::Color LitColor{0.25f, 0.95f, 0.35f};
    float ControlLerpSensitivity = 5.0f;
    float _stepSize = 0.05f;
    float _xMinRot = -1.0f;
    float _xMaxRot = 1.0f;

private:
    void StartController();
    void StopController();
    void Move(const engine::PointerEventData& eventData);
    void OnObjectSelected();
    void OnObjectRelease();
    void AttachPressAndRelease();
    void DetachAll();

    engine::Vector3 _charModelRot;
    bool _enabled = false;
    bool _continuousPlaying = false;
    bool _changingHand = false;
    bool _pressAttached = false;
    bool _moveAttached = false;
    bool _disposed = false;
    float _deltaY = 0.0f;
    float _intensity = 0.0f;
};

} // namespace MiniGame::SpectrumFixer_Minigame::SpectrumFixer_Scripts
