#pragma once

namespace MiniGame::SafeExplode_Minigame::SafeExplode_Scripts {

// Registers SafeExplode's components by name (the start clip's event among them); idempotent.
void RegisterSafeExplodeTypes();

} // namespace MiniGame::SafeExplode_Minigame::SafeExplode_Scripts
