#pragma once
// The minigame kinds. Their names are part of rewarded placements and saved
// item keys, so they are spelled exactly as below. Reached as
// Managers::MiniGameSystemManager::MiniGameTypes; declared here so light
// headers need not pull in the runner.
#include <cstdint>
#include <optional>
#include <string_view>

namespace Managers {

enum class MiniGameTypes : int32_t {
    WobbleThief = 0,
    ThePipeGame = 1,
    HouseRobbery = 2,
    LockPick = 3,
    SpectrumFixer = 4,
    CollectDiamonds = 5,
    ThiefRunner = 6,
    VaultLockPick = 7,
    PhonePassword = 8,
    CollectUnnoticed = 9,
    LaserCut = 10,
    CableConnection = 11,
    DodgeThief = 12,
    Getaway = 13,
    TurnOffElectricity = 14,
    StealData = 15,
    DogEscape = 16,
    DiamondDetector = 17,
    FingerPrint = 18,
    RopeEscape = 19,
    KeyDots = 20,
    MoneyGun = 21,
    DotSync = 22,
    DrawEscape = 23,
    DroneRobbery = 24,
    SafeExplode = 25,
    WindowLockPick = 26,
    XRayRob = 27,
    SpyDart = 28,
    Krovax = 29,
    VerticalDodgeThief = 30,
    StealDiamonds = 31,
    MatchAndFlick = 32,
};

inline constexpr int MiniGameTypeCount = 33;

// The member name, or empty for a value that names no kind.
std::string_view NameOf(MiniGameTypes type);
std::optional<MiniGameTypes> ParseMiniGameType(std::string_view name);
inline bool IsDefined(MiniGameTypes type) {
    return int(type) >= 0 && int(type) < MiniGameTypeCount;
}

} // namespace Managers
