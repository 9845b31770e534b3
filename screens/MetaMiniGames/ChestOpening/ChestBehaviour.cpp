/*
 * Reports a tap on a closed chest and, once told to open, draws a random amount within the
 * configured bounds, both ends included.
 */
#include "screens/MetaMiniGames/ChestOpening/ChestBehaviour.h"

#include "engine/math/Random.h"
#include "game/Config/GameConfig.h"

namespace GameMechBehaviours::MetaMiniGames::ChestOpening {

void ChestBehaviour::OnClicked() {
    if (!_isOpened) ChestClicked.Raise(this);
}

void ChestBehaviour::Open() {
    // Set before the animation starts, so a second tap is ignored while the chest is still
    // opening.
    _isOpened = true;
    SetMoneyAmount(
        engine::Random::RangeInclusive(GameConfig::NormalChestMinScore(), GameConfig::NormalChestMaxScore()));
    PlayOpenAnimation();
}

} // namespace GameMechBehaviours::MetaMiniGames::ChestOpening
