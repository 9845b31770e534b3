#pragma once
// The skeleton of a new micro game: everything is the base's (its opening
// test, its rewarded handling and closing at once).
#include "game/MiniGames/MicroGameManager.h"

class MicroGameTemplate : public GameMechBehaviours::MiniGames::MicroGameManager {
public:
    bool HideRestartButton() const override { return true; }
    bool HasOwnKeyCollectionImplementation() const override { return false; }
    bool HasOwnRestartSystem() const override { return false; }
    void OnJustBeforeMicroGameActivated() override {}
    void OnJustAfterMicroGameActivated() override {}
    void OnJustBeforeMicroGameDeActivated() override {}
    void OnJustAfterMicroGameDeActivated() override {}
    void HandleRewardedButtonEvent() override {}
    void HandleNoThanksButtonEvent() override {}
    void SetButtonsActive() override {}
    void SetButtonsDeactive() override {}
};
