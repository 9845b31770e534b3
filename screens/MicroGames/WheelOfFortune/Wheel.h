#pragma once
// A wheel of six slices that spins to a drawn slice. The draws come from the
// seeded random source in a fixed order (r: the slice, 0..5; a: whole turns,
// 2..4; j: the stop's offset inside the slice, -22.5..22.5 degrees), so a
// seed replays a spin. Slice k is centred 30 - 60k degrees from the top
// (counter-clockwise positive), so a clockwise turn of 30 + 60r degrees
// puts slice (6 - r) mod 6 under the pointer.
//
// Everything runs on unscaled time: the micro game plays with time stopped.
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics3d/BoxCollider.h"
#include "game/Input/PlayerInputBase.h"
#include "game/Utilities/TweenWrapper.h"
#include "screens/MicroGames/WheelOfFortune/Slice.h"

#include <functional>
#include <vector>

namespace MiniGame::WheelOfFortune_Minigame::WheelOfFortune_Scripts {

class Wheel : public PlayerInputBase {
public:
    using Action = std::function<void()>;
    static constexpr int SliceCount = 6;
    static constexpr float SpinSeconds = 3.0f;
    static constexpr float ScaleSeconds = 0.5f;
    static constexpr float MaxJitter = 22.5f;

    // Tapped or dragged.
    engine::Event<> OnTurnClicked;
    // A spin and its slice presentation are over.
    engine::Event<> OnTurnComplete;

    // The slice a stop of r sixths lands on.
    static int SliceIndexFor(int r) { return (SliceCount - r % SliceCount) % SliceCount; }
    // The Euler z the wheel turns to for the draws r, a and j.
    static float FinalAngle(int r, int a, float j) {
        return -30.0f - (j + 360.0f * float(a) + 60.0f * float(r));
    }

    void Update() override;

    // Scales in (out) over half a second, then runs action.
    void Activate(Action action);
    void Deactivate(Action action);
    // Shrinks to nothing at once and hides (before the micro game shows).
    void HideAtOnce();
    virtual void RotateWheel();
    void CallRotateComplete();

    bool IsRotating() const { return rotateStarted; }
    Slice* SelectedSlice() const { return _selectedSlice.Get(); }
    // Null past the end of Slices.
    Slice* SliceAt(int index) const;
    engine::BoxCollider* Collider() const;

    // ---- Scene data ----
    engine::Ref<engine::GameObject> WheelObject;
    std::vector<engine::Ref<Slice>> Slices;
    engine::Ref<engine::GameObject> Particles;

    // ---- Haptic ticking, read by tests ----
    float time = 0;
    bool rotateStarted = false;
    int rotationCount = 0;
    int vibrationCount = 0;

protected:
    void OnMultitouchOtherFingersDragged(const engine::PointerEventData&) override {}
    void OnObjectDragged(const engine::PointerEventData&) override { OnTurnClicked.Raise(); }
    void OnObjectSelected(const engine::PointerEventData&) override { OnTurnClicked.Raise(); }
    void OnObjectReleased(const engine::PointerEventData&) override {}
    void OnFingerChanged(const engine::PointerEventData&, int) override {}
    void InitOnActivate() override {}

    // Turns to FinalAngle(r, a, j) (j drawn here) and presents `selected`.
    void Spin(int r, int a, Slice* selected);

    engine::Ref<Slice> _selectedSlice;
    Utilities::TweenWrapper _rotateTween, _scaleTween;
};

} // namespace MiniGame::WheelOfFortune_Minigame::WheelOfFortune_Scripts
