#pragma once
// The chest room of the main scene: a small lit vault far from every level,
// with its own camera, nine chests on their stands (eight normal ones, gold
// and silver, and the golden video chest), the player's three keys on the
// back wall and the two buttons. Closed (inactive) until the key manager
// opens it.
namespace GameMechBehaviours::MetaMiniGames::ChestOpening {
class ChestOpeningMetaMiniGameManager;
}

namespace heist::content::screens {

inline constexpr int ChestRoomNormalChests = 8;
inline constexpr int ChestRoomKeys = 3;

GameMechBehaviours::MetaMiniGames::ChestOpening::ChestOpeningMetaMiniGameManager* BuildChestRoom();

} // namespace heist::content::screens
