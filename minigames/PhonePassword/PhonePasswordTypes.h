#pragma once
namespace MiniGame::PhonePassword_Minigame::PhonePassword_Scripts {

// Registers the minigame's component types by their full names, with the
// methods its clips call; idempotent.
void RegisterPhonePasswordTypes();

} // namespace MiniGame::PhonePassword_Minigame::PhonePassword_Scripts
