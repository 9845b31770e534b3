#pragma once
// TurnOffElectricity on the minigame base. The intro's animation events show
// the tablet (IntroAnimationEnd) and stop the scene animator
// (DisableAnimator); each solved equation cuts a cable: the camera swings to
// the cable view, 1 s later the cable jolts, sparks fly and 70 is scored,
// and at 1.5 s the camera swings back. After the third cable the outro
// plays, and its last animation event (FinishGame) wins the level. There is
// no way to fail, and the level index is not used.
//
// The cut's tweens and delayed calls are hosted on the minigame's own
// objects, so they end with it.
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/MiniGames/MiniGameManager.h"

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/TweenHandle.h"
#include "game/Haptics/AHAPVibrator.h"

namespace MiniGame::TurnOffElectricity_Minigame::TurnOffElectricity_Scripts {

class TurnOffElectricityMinigameManager : public GameMechBehaviours::MiniGames::MiniGameManager {
public:
    static constexpr int CableScore = 70;
    static constexpr int LastCable = 2;
    static constexpr float CameraToCablesSeconds = 0.75f;
    static constexpr float CutAfterSeconds = 1.0f;
    static constexpr float ReturnAfterSeconds = 1.5f;
    static constexpr float CameraBackSeconds = 0.5f;
    static constexpr float RopeJoltX = 0.3f;
    static constexpr float RopeJoltSeconds = 0.03f;
    static constexpr float SparksPerSecond = 20.0f;
    static constexpr const char* FinishTrigger = "Finish";

    // Set on activation; null before, and once that minigame is gone.
    static TurnOffElectricityMinigameManager* Instance() { return _instance.Get(); }

    engine::Camera* MiniGameCamera() const override { return Camera.Get(); }
    bool IsMultitouchOn() const override { return false; }
    engine::ui::Canvas* MiniGameCanvas() const override { return Canvas.Get(); }
    bool HideRestartButton() const override { return _hideRestartButton; }
    bool HasOwnKeyCollectionImplementation() const override { return _hasOwnKeyCollectionImplementation; }
    bool HasOwnRestartSystem() const override { return _hasOwnRestartSystem; }
    void OnJustBeforeMiniGameActivated(int minigameLevelIndex) override;
    void OnJustAfterMiniGameActivated() override {}
    void OnJustBeforeMiniGameDeActivated() override;
    void OnJustAfterMiniGameDeActivated() override {}

    // An index outside the cables is logged and changes nothing.
    void CutCable(int index);
    void PlayOutro();
    void SetParticle(float value, int index);
    void Score();
    void FinishGame();
    // Animation events of the intro.
    void IntroAnimationEnd();
    void DisableAnimator();

    // ---- Template data ----
    engine::Ref<engine::ui::Canvas> Canvas;
    engine::Ref<engine::Camera> Camera;
    engine::Ref<engine::Animator> _mainAnimator;
    engine::Ref<engine::Animator> _thiefAnimator;
    engine::Ref<engine::GameObject> _tablet;
    std::vector<engine::Ref<engine::ParticleSystem>> _electricity;
    std::vector<engine::Ref<engine::Transform>> _ropeWalls;
    engine::Ref<MiniGame::LitterBox_Minigame::LitterBox_Scripts::AHAPVibrator> _vibrator;
    // The two camera poses (local to the minigame).
    engine::Vector3 _cableViewPosition{0.83f, 3.21f, -4.82f};
    engine::Vector3 _cableViewEuler{4.0f, -24.0f, 1.0f};
    engine::Vector3 _tabletViewPosition{2.87f, 1.48f, -9.1f};
    engine::Vector3 _tabletViewEuler{4.21f, -37.979f, 0.0f};

private:
    bool CableExists(int index, const char* what) const;
    // Turns the camera to `euler` the short way round; returns the rotation tween's handle.
    engine::TweenHandle SwingCamera(const engine::Vector3& position, const engine::Vector3& euler,
                                    float seconds);

    static inline engine::Ref<TurnOffElectricityMinigameManager> _instance;
    bool _hideRestartButton = false;
    bool _hasOwnKeyCollectionImplementation = false;
    bool _hasOwnRestartSystem = false;
};

} // namespace MiniGame::TurnOffElectricity_Minigame::TurnOffElectricity_Scripts
