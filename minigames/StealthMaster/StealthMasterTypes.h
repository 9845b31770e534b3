#pragma once
namespace MiniGame::StealthMaster_Minigame::StealthMaster_Scripts {
// Registers StealthMaster's components by their full names; idempotent.
void RegisterStealthMasterTypes();
} // namespace MiniGame::StealthMaster_Minigame::StealthMaster_Scripts
