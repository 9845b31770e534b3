#pragma once
// What the thief is doing: a cone catches him in Idle and Normal only.
namespace MiniGame::StealthMaster_Minigame::StealthMaster_Scripts {

enum class PlayerMode { Idle = 0, Normal = 1, Stone = 2, Busted = 3 };

inline bool IsBustable(PlayerMode mode) {
    return mode == PlayerMode::Idle || mode == PlayerMode::Normal;
}

} // namespace MiniGame::StealthMaster_Minigame::StealthMaster_Scripts
