#pragma once
// SpectrumFixer on the minigame base: a radio whose wave is tuned with two
// knobs. Activation sets up both waves for the minigame level (level 0
// removes noise in its second stage, every other level fixes the spacing).
// When the radio is fixed the animator plays "Finish", whose clip calls
// FinishGame: 120 is scored and the play finishes 0.5 s later, on a delay
// hosted by this object, so a restart or the level's end drops it. There
// is no failure. The intro's objects sit on layer 9, hidden when the intro
// ends. Deactivation stops every haptic.
#include "engine/core/Ref.h"
#include "game/MiniGames/MiniGameManager.h"

namespace engine {
class Animator;
class Camera;
} // namespace engine
namespace engine::ui {
class Canvas;
}

namespace MiniGame::SpectrumFixer_Minigame::SpectrumFixer_Scripts {

class SpectrumBehaviour;

class SpectrumFixerMinigameManager : public GameMechBehaviours::MiniGames::MiniGameManager {
public:
    static constexpr int WinScore = 120;
    static constexpr float FinishDelaySeconds = 0.5f;
    static constexpr int IntroLayer = 9;
    static constexpr const char* FinishTrigger = "Finish";

    // The manager activated last; null once it is gone.
    static SpectrumFixerMinigameManager* Instance() { return _instance.Get(); }

    engine::Camera* MiniGameCamera() const override;
    bool IsMultitouchOn() const override { return false; }
    engine::ui::Canvas* MiniGameCanvas() const override;
    bool HideRestartButton() const override { return _hideRestartButton; }
    bool HasOwnKeyCollectionImplementation() const override { return _hasOwnKeyCollectionImplementation; }
    bool HasOwnRestartSystem() const override { return _hasOwnRestartSystem; }
    void OnJustBeforeMiniGameActivated(int minigameLevelIndex) override;
    void OnJustAfterMiniGameActivated() override {}
    void OnJustBeforeMiniGameDeActivated() override;
    void OnJustAfterMiniGameDeActivated() override {}

    // The radio is fixed: the finish animation starts.
    void OnFinishTask();
    // Animation events, called by name from the minigame's clips.
    void IntroAnimationEnd();
    void FinishGame();
    void Score();

    // The minigame level index of this play.
    int LevelIndex() const { return _levelIndex; }
    SpectrumBehaviour* PlayerWave() const;
    SpectrumBehaviour* TargetWave() const;

    // ---- Template data ----
    engine::Ref<engine::ui::Canvas> Canvas;
    engine::Ref<engine::Camera> Camera;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<SpectrumBehaviour> _spectrumBehaviour;
    engine::Ref<SpectrumBehaviour> _spectrumBehaviourSolution;

private:
    static inline engine::Ref<SpectrumFixerMinigameManager> _instance;
    int _levelIndex = 0;
    bool _hideRestartButton = false;
    bool _hasOwnKeyCollectionImplementation = false;
    bool _hasOwnRestartSystem = false;
};

} // namespace MiniGame::SpectrumFixer_Minigame::SpectrumFixer_Scripts
