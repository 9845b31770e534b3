#pragma once
namespace MiniGame::DodgeThief_Minigame::DodgeThief_Scripts {

// A run to the vault, or a slide down the rope.
enum class LevelType { Horizontal = 0, Vertical = 1 };

} // namespace MiniGame::DodgeThief_Minigame::DodgeThief_Scripts
