#pragma once
// LitterBox on the minigame base: one box. When the bin has counted every
// lump the scoop lets go, the clean effect shows, 100 is paid and the play
// finishes won 0.75 s later, once. There is no way to lose. Score is an
// animation-event target that pays 100 too; the content binds no event to
// it, or the finish would pay twice.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/MiniGames/MiniGameManager.h"

#include <vector>

namespace MiniGame::LitterBox_Minigame::LitterBox_Scripts {

class LitterSandBox;
class PoopScoopController;

class LitterBoxMinigameManager : public GameMechBehaviours::MiniGames::MiniGameManager {
public:
    static constexpr int WinScore = 100;
    static constexpr float FinishDelaySeconds = 0.75f;

    static LitterBoxMinigameManager* Instance() { return _instance.Get(); }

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

    int TotalSands() const { return int(_sands.size()); }
    void FinishGame();
    // For animation events.
    void Score();
    bool IsGameFinished() const { return _gameFinished; }

    // ---- Scene data ----
    bool _hideRestartButton = false;
    bool _hasOwnKeyCollectionImplementation = false;
    bool _hasOwnRestartSystem = false;
    engine::Ref<engine::ui::Canvas> Canvas;
    engine::Ref<engine::Camera> Camera;
    std::vector<engine::Ref<engine::GameObject>> _sands;
    engine::Ref<LitterSandBox> _sandBox;
    engine::Ref<PoopScoopController> _controller;
    engine::Ref<engine::GameObject> _cleanParticle;

private:
    static inline engine::Ref<LitterBoxMinigameManager> _instance;
    bool _gameFinished = false;
};

} // namespace MiniGame::LitterBox_Minigame::LitterBox_Scripts
