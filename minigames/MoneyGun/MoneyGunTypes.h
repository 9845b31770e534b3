#pragma once
// Registers MoneyGun's components with the type registry under their full
// names; the intro's animation event reaches MoneyGunController::Initialize
// through it by name. Idempotent; content calls it at start-up.
namespace MiniGame::MoneyGun_Minigame::MoneyGun_Scripts {

void RegisterMoneyGunTypes();

} // namespace MiniGame::MoneyGun_Minigame::MoneyGun_Scripts
