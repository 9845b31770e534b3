#pragma once
// A button standing in the wheel's 3D scene: it plays its enable, disable
// and click states, and a press raises OnTurnClicked once until the buttons
// are enabled again. Runs without multi-touch, so the pointer layer never
// calls the multi-touch hooks.
//
// The waits for a state's end run on unscaled time: the micro game plays
// with time stopped, and a scaled wait would never end there (a button
// told to leave would stay on screen).
#include "engine/anim/Animator.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/Input/PlayerInputBase.h"

#include <functional>
#include <string>

namespace MiniGame::WheelOfFortune_Minigame::WheelOfFortune_Scripts {

class Wheel3DButton : public PlayerInputBase {
public:
    using Action = std::function<void()>;
    static constexpr const char* DirectionParameter = "Direction";

    engine::Event<> OnTurnClicked;

    void Activate();
    void Deactivate();
    void PlayAnimationNamed(const std::string& name, engine::Animator* animator, Action action, float speed);
    void PlayAnimationNamed(const std::string& animationName, engine::Animator* animator,
                            float animationPercentage, Action onAnimationFinished, Action onPercentageReached,
                            float animationSpeed);
    void ButtonClicked();
    void Enable() { _enabled = true; }
    void Disable() { _enabled = false; }
    bool IsEnabled() const { return _enabled; }

    // ---- Scene data ----
    std::string EnableName, DisableName, OnClickAnimName;
    engine::Ref<engine::Animator> _animator;

protected:
    void OnMultitouchOtherFingersDragged(const engine::PointerEventData&) override {}
    void OnObjectDragged(const engine::PointerEventData&) override {}
    void OnObjectSelected(const engine::PointerEventData& data) override;
    void OnObjectReleased(const engine::PointerEventData&) override {}
    void OnFingerChanged(const engine::PointerEventData&, int) override {}
    void InitOnActivate() override {}

private:
    // Plays the state; false (nothing played) when the animator lacks it or cannot play now.
    bool Play(const std::string& name, engine::Animator* animator, float speed);
    void AfterState(engine::Animator* animator, const std::string& name, float fraction, Action action);

    bool _enabled = true;
};

} // namespace MiniGame::WheelOfFortune_Minigame::WheelOfFortune_Scripts
