/*
 * Declares the manager that joins the scene's thief, broom and bin to the minigame base. Its
 * answers to the base are constants or scene references, and its work sits in the activation hooks
 * and in three handlers for the bin's events. The play state it keeps is the created level, that
 * level's items and a finished flag.
 */
#pragma once
// CollectGarbage on the minigame base. Activation builds the level's loot
// from its template, hands every item to the bin and starts the thief; the
// bin's AllCollected pays 240 once, releases the broom and finishes won 1 s
// later. There is no way to lose.
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/MiniGames/MiniGameManager.h"
#include "minigames/CollectGarbage/Collectibles.h"

#include <vector>

namespace MiniGame::CollectDiamonds_Minigame::CollectDiamonds_Scripts {
class CollectDiamondsThiefBehaviour;
}

namespace CollectGarbage {

using MiniGame::CollectDiamonds_Minigame::CollectDiamonds_Scripts::Collectibles;

class CollectLeavesBroomMover;
class CollectLeavesBroomMagnet;
class CollectLeavesBaseMagnet;

class CollectLeavesMiniGameManager : public GameMechBehaviours::MiniGames::MiniGameManager {
public:
    static constexpr int WinScore = 240;
    static constexpr float FinishDelaySeconds = 1.0f;
    static constexpr const char* NoLevelsError = "CollectLeavesMiniGameManager: no level templates";

    engine::Camera* MiniGameCamera() const override { return _camera.Get(); }
    bool IsMultitouchOn() const override { return true; }
    engine::ui::Canvas* MiniGameCanvas() const override { return _canvas.Get(); }
    bool HideRestartButton() const override { return true; }
    bool HasOwnKeyCollectionImplementation() const override { return false; }
    bool HasOwnRestartSystem() const override { return false; }
    void OnJustBeforeMiniGameActivated(int minigameLevelIndex) override;
    void OnJustAfterMiniGameActivated() override;
    void OnJustBeforeMiniGameDeActivated() override;
    // Empty because the hook before deactivation has already detached the bin's listeners.
    void OnJustAfterMiniGameDeActivated() override {}

    // These three are attached to the bin's events of matching names. Their signatures must fit
    // those events, which carry no arguments.
    void OnLeafCollected();
    void OnLastFiveCollected();
    void OnAllCollected();

    bool IsGameFinished() const { return _isGameFinished; }
    const std::vector<engine::Ref<Collectibles>>& AllCollectibles() const { return _allCollectibles; }
    // Null until an activation has created a level.
    engine::GameObject* CurrentLevel() const { return _level.Get(); }

    // ---- Scene data ----
    engine::Ref<engine::Camera> _camera;
    engine::Ref<engine::ui::Canvas> _canvas;
    // The level index wraps around this list, so it may be shorter than the run of levels asked
    // for. An empty list stops the setup with NoLevelsError.
    std::vector<engine::Template> _levelPrefabs;
    // Used here to attach and detach the broom's input; the magnet finds its mover by itself.
    engine::Ref<CollectLeavesBroomMover> _characterMover;
    engine::Ref<CollectLeavesBroomMagnet> _broomMagnet;
    // The setup needs this and _broomMagnet; if either is unset it logs an error and attaches
    // nothing.
    engine::Ref<CollectLeavesBaseMagnet> _baseMagnet;
    engine::Ref<MiniGame::CollectDiamonds_Minigame::CollectDiamonds_Scripts::CollectDiamondsThiefBehaviour>
        _thiefBehaviour;

private:
    // Rebuilt for each level that is set up. Its size then is the count the bin has to reach.
    std::vector<engine::Ref<Collectibles>> _allCollectibles;
    engine::Ref<engine::GameObject> _level;
    // Set at the first AllCollected, before the score is paid, so that a repeat has no effect.
    bool _isGameFinished = false;
};

} // namespace CollectGarbage
