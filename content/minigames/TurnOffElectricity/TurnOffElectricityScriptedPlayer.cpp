/*
 * Plays the minigame by injecting touches, one small state machine advanced by Step. Each tap
 * passes through waiting for Ready, holding the finger down, and checking after the release
 * whether the tile was placed. Only that check moves _next on, so a failed tap repeats the same
 * entry of Solution.
 */
#include "content/minigames/TurnOffElectricity/TurnOffElectricityScriptedPlayer.h"

#include "engine/input/Input.h"
#include "engine/tween/Tween.h"
#include "minigames/TurnOffElectricity/DraggableNumber.h"
#include "minigames/TurnOffElectricity/TurnOffElectricityMinigameManager.h"
#include "minigames/TurnOffElectricity/VoltNumberManager.h"

namespace heist::content::turnoffelectricity {

using engine::Input;
using engine::TouchPhase;

const std::vector<TurnOffElectricityScriptedPlayer::TapStep>& TurnOffElectricityScriptedPlayer::Solution() {
    static const std::vector<TapStep> steps = {{0, 1}, {0, 2}, {1, 5}, {1, 8}, {2, 7}, {2, 9}};
    return steps;
}

TurnOffElectricityScriptedPlayer::TurnOffElectricityScriptedPlayer(
    TOE::TurnOffElectricityMinigameManager& game)
    : _game(&game) {}

TurnOffElectricityScriptedPlayer::~TurnOffElectricityScriptedPlayer() {
    Release();
}

void TurnOffElectricityScriptedPlayer::Release() {
    // Safe to repeat: only a finger that is down sends Ended. The destructor relies on this to
    // lift a touch left half way.
    if (!_touching) return;
    Input::InjectTouch(FingerId, TouchPhase::Ended, _finger);
    _touching = false;
}

TOE::VoltNumberManager* TurnOffElectricityScriptedPlayer::Volts() const {
    auto* game = _game.Get();
    auto* tablet = game ? game->_tablet.Get() : nullptr;
    return tablet ? tablet->GetComponent<TOE::VoltNumberManager>() : nullptr;
}

TOE::DraggableNumber* TurnOffElectricityScriptedPlayer::Ready() const {
    auto* game = _game.Get();
    auto* volts = Volts();
    if (!game || game->IsFinished() || !volts || _next >= Solution().size()) return nullptr;
    // Volts() was found through the tablet, so the tablet exists here and needs no check of its
    // own.
    if (!game->_tablet->ActiveInHierarchy() || volts->TilesLocked()) return nullptr;
    const TapStep& step = Solution()[_next];
    // The next step belongs to another equation, so wait until the manager shows it.
    if (volts->Index != step.Equation) return nullptr;
    auto* camera = game->MiniGameCamera();
    // While the camera moves (the intro, a cut), a player waits for the tablet to settle.
    if (!camera || engine::Tween::IsTweening(engine::Ref<engine::Object>(camera->GetGameObject())))
        return nullptr;
    if (game->_mainAnimator && game->_mainAnimator->IsActiveAndEnabled()) return nullptr;
    // Tiles are matched by value, not by position; one that already has a reserved slot is passed
    // over.
    for (auto& ref : volts->VoltNumbers)
        if (auto* tile = ref.Get(); tile && tile->VoltNumber == step.Value && !tile->GetReservedVolt())
            return tile;
    return nullptr;
}

void TurnOffElectricityScriptedPlayer::Step() {
    if (_touching) {
        // The touch begins in one Step and ends in the third Step after it.
        if (++_heldFrames >= FramesHeld) {
            Release();
            _released = true;
            _readyFrames = 0;
        }
        return;
    }
    if (_released) {
        // The release frame has run: a tap that placed nothing is tried again.
        _released = false;
        auto* tapped = _tapped.Get();
        // The result is read one Step after the release, and Done stays false until then.
        if (tapped && tapped->GetReservedVolt()) ++_next;
        return;
    }
    auto* tile = Ready();
    if (!tile) {
        _readyFrames = 0;
        return;
    }
    // The count restarts whenever Ready fails, so the tap comes on the tenth ready Step in a row.
    if (++_readyFrames < FramesBeforeTap) return;
    // Ready returned a tile, so the game and its camera are known to exist.
    engine::Vector3 screen = _game->MiniGameCamera()->WorldToScreenPoint(tile->GetTransform()->Position());
    _finger = engine::Vector2(screen.x, screen.y);
    Input::InjectTouch(FingerId, TouchPhase::Began, _finger);
    _touching = true;
    _heldFrames = 0;
    _tapped = tile;
}

} // namespace heist::content::turnoffelectricity
