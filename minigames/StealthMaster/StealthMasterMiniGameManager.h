#pragma once
// StealthMaster on the minigame base. Activation picks the room of the
// minigame level index (modulo the rooms), starts its officers and puts the
// selected thief skin in place. The door reached with the key pays 120 and
// finishes 2 s later; a catch opens the second chance 2 s later (alone
// under the harness, with no popup to offer, it ends the play as lost).
// Whichever of the two comes first holds.
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/MiniGames/MiniGameManager.h"

#include <vector>

namespace MiniGame::StealthMaster_Minigame::StealthMaster_Scripts {

class StealthLevelManager;

class StealthMasterMiniGameManager : public GameMechBehaviours::MiniGames::MiniGameManager {
public:
    static constexpr int WinScore = 120;
    static constexpr float EndDelaySeconds = 2.0f;
    static constexpr const char* NoLevelsError =
        "StealthMasterMiniGameManager: the room list is empty; nothing to play";
    static constexpr const char* SecondOutcomeWarning =
        "StealthMasterMiniGameManager: the play already ended ({0}); {1} is ignored";

    static StealthMasterMiniGameManager* Instance() { return _instance.Get(); }

    engine::Camera* MiniGameCamera() const override { return _stealthMasterCamera.Get(); }
    bool IsMultitouchOn() const override { return true; }
    engine::ui::Canvas* MiniGameCanvas() const override;
    bool HideRestartButton() const override { return true; }
    bool HasOwnKeyCollectionImplementation() const override { return false; }
    bool HasOwnRestartSystem() const override { return false; }
    void OnJustBeforeMiniGameActivated(int miniGameLevelIndex) override;
    void OnJustAfterMiniGameActivated() override {}
    void OnJustBeforeMiniGameDeActivated() override {}
    void OnJustAfterMiniGameDeActivated() override {}
    void HandleRewardedObject() override;

    void PlayerWin();
    void PlayerBusted();
    void TakeCoin();

    // Which ending came first this play; none yet while playing.
    enum class Outcome { None, Won, Busted };
    Outcome PlayOutcome() const { return _outcome; }

    void OnDestroy() override;

    // ---- Template data ----
    engine::Ref<engine::Camera> _stealthMasterCamera;
    engine::Ref<engine::ui::Canvas> _stealthMasterCanvas;
    std::vector<engine::Ref<StealthLevelManager>> _levelsList;

    engine::Ref<StealthLevelManager> currentLevel;

private:
    bool DecideOutcome(Outcome outcome, const char* what);

    static inline engine::Ref<StealthMasterMiniGameManager> _instance;
    Outcome _outcome = Outcome::None;
};

} // namespace MiniGame::StealthMaster_Minigame::StealthMaster_Scripts
