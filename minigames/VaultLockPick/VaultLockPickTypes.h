#pragma once
namespace MiniGame::VaultLockPick_Minigame::VaultLockPick_Scripts {

// Registers the minigame's component types by their full names; idempotent.
void RegisterVaultLockPickTypes();

} // namespace MiniGame::VaultLockPick_Minigame::VaultLockPick_Scripts
