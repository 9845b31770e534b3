#pragma once
// WaterPipe on the minigame base. The level is set up and shuffled just
// before activation; when the last piece turns right the water shows from
// the source pipe, 60 is scored, the end animation starts 0.25 s later and
// the minigame wins after _levelEndAnimDuration, both counted from the
// completion. The delays are hosted on the minigame's object.
#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/MiniGames/MiniGameManager.h"

#include <vector>

namespace GameMechBehaviours::MiniGames::WaterPipe {

class PipeCellBehaviour;
class WaterPipeLevelBehaviour;

class WaterPipeMinigameManager : public MiniGameManager {
public:
    static constexpr int CompleteScore = 60;
    static constexpr float LevelEndTriggerSeconds = 0.25f;
    static constexpr const char* LevelEndTrigger = "LevelEnd";

    static WaterPipeMinigameManager* Instance() { return _instance.Get(); }

    engine::Camera* MiniGameCamera() const override { return _waterPipeCamera.Get(); }
    bool IsMultitouchOn() const override { return _isMultitouchOn; }
    engine::ui::Canvas* MiniGameCanvas() const override { return _miniGameCanvas.Get(); }
    bool HideRestartButton() const override { return false; }
    bool HasOwnKeyCollectionImplementation() const override { return _hasOwnKeyCollectionImplementation; }
    bool HasOwnRestartSystem() const override { return false; }
    void OnJustBeforeMiniGameActivated(int levelIndex) override;
    void OnJustAfterMiniGameActivated() override {}
    void OnJustBeforeMiniGameDeActivated() override {}
    void OnJustAfterMiniGameDeActivated() override {}

    // Any index maps into the levels (the absolute value of the remainder);
    // an empty list is logged and sets nothing up.
    void InitializeMiniGame(int levelIndex);
    void CheckIfLevelCompleted();
    void FinishGame(bool success);

    // ---- Template data ----
    engine::Ref<engine::Camera> _waterPipeCamera;
    bool _isMultitouchOn = false;
    engine::Ref<engine::ui::Canvas> _miniGameCanvas;
    bool _hasOwnKeyCollectionImplementation = false;
    engine::Ref<engine::Animator> _levelEndAnimator;
    float _levelEndAnimDuration = 2.0f;
    std::vector<engine::Ref<WaterPipeLevelBehaviour>> _waterPipeLevels;
    engine::Ref<PipeCellBehaviour> _firstPipe;

    engine::Ref<WaterPipeLevelBehaviour> CurrentLevel;
    int ShuffledPipeCount = 3;
    bool isLevelCompleted = false;

private:
    static inline engine::Ref<WaterPipeMinigameManager> _instance;
};

} // namespace GameMechBehaviours::MiniGames::WaterPipe
