#pragma once
// Registers the lock components of both minigames with the type registry
// under their full names; the locks' animation events reach StartLockPicking,
// WalkThief, Score, FinishGame, Dispose and Set through it by name.
// Idempotent; content calls it at start-up.
namespace MiniGame::LockPick_Minigame::LockPick_Scripts {

void RegisterLockPickTypes();

} // namespace MiniGame::LockPick_Minigame::LockPick_Scripts
