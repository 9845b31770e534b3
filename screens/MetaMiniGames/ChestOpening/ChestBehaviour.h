#pragma once
// A normal chest: opened with one of the room's keys, for a normal amount.
#include "screens/MetaMiniGames/ChestOpening/BaseChestBehaviour.h"

namespace GameMechBehaviours::MetaMiniGames::ChestOpening {

class ChestBehaviour : public BaseChestBehaviour {
public:
    // A closed chest was tapped; the room decides whether a key opens it.
    static inline engine::Event<ChestBehaviour*> ChestClicked;

    bool IsRewarded() const override { return false; }
    bool IsPrimaryScore() const override { return _isPrimaryScore; }
    void OnClicked() override;
    void ResetChest() override { _isOpened = false; }

    // Marks it open, draws its amount and plays the opening.
    void Open();
    bool IsOpened() const { return _isOpened; }

    // Scene data.
    bool _isPrimaryScore = true;

private:
    bool _isOpened = false;
};

} // namespace GameMechBehaviours::MetaMiniGames::ChestOpening
