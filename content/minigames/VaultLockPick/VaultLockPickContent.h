#pragma once
// Registers VaultLockPick with the content: its types, its minigame and
// level templates, its level count and its scripted player. Idempotent.
namespace heist::content::vaultlockpick {

void RegisterVaultLockPickContent();

} // namespace heist::content::vaultlockpick
