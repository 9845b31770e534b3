#pragma once
// DodgeThief on the minigame base: at activation it instantiates the level
// template of the minigame level index (modulo the list) and hands it the
// tap listener; after activation the level sets up its thief and shows the
// vault. The level's success scores 180 and finishes 0.6 s later; its
// death opens the base's second chance (alone under the test harness,
// with no popup to offer, it ends the play as lost). The outcome is decided
// once: the first of success and death holds, the other is logged and
// ignored. Deactivation puts the time scale back to 1 (obstacles slow it).
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/MiniGames/MiniGameManager.h"

#include <vector>

namespace MiniGame::DodgeThief_Minigame::DodgeThief_Scripts {

class DodgeThiefLevelManager;
class DodgeThiefTapInputListener;

class DodgeThiefMinigameManager : public GameMechBehaviours::MiniGames::MiniGameManager {
public:
    static constexpr int WinScore = 180;
    static constexpr float FinishDelaySeconds = 0.6f;
    static constexpr const char* NoLevelsError =
        "DodgeThiefMinigameManager: the level list is empty; nothing to play";

    engine::Camera* MiniGameCamera() const override;
    bool IsMultitouchOn() const override { return true; }
    engine::ui::Canvas* MiniGameCanvas() const override { return _canvas.Get(); }
    bool HideRestartButton() const override { return true; }
    bool HasOwnKeyCollectionImplementation() const override { return false; }
    bool HasOwnRestartSystem() const override { return false; }
    void OnJustBeforeMiniGameActivated(int minigameLevelIndex) override;
    void OnJustAfterMiniGameActivated() override;
    void OnJustBeforeMiniGameDeActivated() override;
    void OnJustAfterMiniGameDeActivated() override {}
    void HandleRewardedObject() override;

    DodgeThiefLevelManager* CurrentLevel() const;
    enum class Outcome { None, Success, Death };
    Outcome DecidedOutcome() const { return _outcome; }

    // ---- Template data ----
    engine::Ref<engine::ui::Canvas> _canvas;
    std::vector<engine::Template> _levelPrefabs;
    engine::Ref<DodgeThiefTapInputListener> _inputListener;

private:
    void OpenRewarded();
    void FinishMinigameRoutine();

    engine::Ref<DodgeThiefLevelManager> _currentLevel;
    Outcome _outcome = Outcome::None;
};

} // namespace MiniGame::DodgeThief_Minigame::DodgeThief_Scripts
