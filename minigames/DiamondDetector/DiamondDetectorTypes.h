#pragma once
// Registers DiamondDetector's and its variant's components with the type
// registry under their full names; the scene animations' events reach the
// variant's manager through it by name. Idempotent; content calls it at start-up.
namespace MiniGame::DiamondDetector_Minigame::DiamondDetector_Scripts {

void RegisterDiamondDetectorTypes();

} // namespace MiniGame::DiamondDetector_Minigame::DiamondDetector_Scripts
