#pragma once
// DiamondDetector on the minigame base. Activation makes it the running
// Instance and takes the level's objects; after the last decision
// FinishGame starts the end animation, pays 150 at 1.5 s and finishes the
// play as won at 2.5 s. There is no failure. Deactivation stops every
// haptic and the detector's input.
//
// The real-or-fake variant derives from it; Instance is the running
// detector minigame of either kind, which the shared pieces (the press)
// reach. Its outcome is decided once: a second decision is logged and ignored.
#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/Haptics/AHAPVibrator.h"
#include "game/MiniGames/MiniGameManager.h"

namespace MiniGame::DiamondDetector_Minigame::DiamondDetector_Scripts {

class DiamondDetectorController;
class DiamondDetectorLevelController;

class DiamondDetectorMinigameManager : public GameMechBehaviours::MiniGames::MiniGameManager {
public:
    static constexpr int WinScore = 150;
    static constexpr float ScoreAfterSeconds = 1.5f;
    static constexpr float FinishAfterSeconds = 2.5f;

    static DiamondDetectorMinigameManager* Instance() { return _instance.Get(); }

    engine::Camera* MiniGameCamera() const override { return Camera.Get(); }
    bool IsMultitouchOn() const override { return false; }
    engine::ui::Canvas* MiniGameCanvas() const override { return Canvas.Get(); }
    bool HideRestartButton() const override { return _hideRestartButton; }
    bool HasOwnKeyCollectionImplementation() const override { return _hasOwnKeyCollectionImplementation; }
    bool HasOwnRestartSystem() const override { return _hasOwnRestartSystem; }
    void OnJustBeforeMiniGameActivated(int miniGameLevelIndex) override;
    void OnJustAfterMiniGameActivated() override {}
    void OnJustBeforeMiniGameDeActivated() override;
    void OnJustAfterMiniGameDeActivated() override {}

    void FinishGame();
    void Score();
    virtual int FinishScore() const { return WinScore; }
    // The play's outcome (finish or failure) is on its way.
    bool OutcomeDecided() const { return _outcome != nullptr; }

    // ---- Template data ----
    engine::Ref<engine::ui::Canvas> Canvas;
    engine::Ref<engine::Camera> Camera;
    engine::Ref<DiamondDetectorController> _controller;
    engine::Ref<DiamondDetectorLevelController> _levelController;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<MiniGame::LitterBox_Minigame::LitterBox_Scripts::AHAPVibrator> AHAPVibrator;

protected:
    // True for the first outcome of the play; a later one is logged and refused.
    bool DecideOutcome(const char* outcome);
    void StartEndAnimator();

private:
    static inline engine::Ref<DiamondDetectorMinigameManager> _instance;
    const char* _outcome = nullptr;
    // Stored flags nothing sets.
    bool _hideRestartButton = false;
    bool _hasOwnKeyCollectionImplementation = false;
    bool _hasOwnRestartSystem = false;
};

} // namespace MiniGame::DiamondDetector_Minigame::DiamondDetector_Scripts
