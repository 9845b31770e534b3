/*
 * Converts minigame kinds to names and back through one table indexed by enum value, so the
 * table's order must follow the enum: LockPick is 3 and stands at index 3.
 */
#include "game/Managers/MiniGameTypes.h"

#include <array>

namespace Managers {
namespace {
// clang-format off
constexpr std::array<std::string_view, MiniGameTypeCount> Names = {
    "WobbleThief",   "ThePipeGame",     "HouseRobbery",      "LockPick",       "SpectrumFixer",
    "CollectDiamonds", "ThiefRunner",   "VaultLockPick",     "PhonePassword",  "CollectUnnoticed",
    "LaserCut",      "CableConnection", "DodgeThief",        "Getaway",        "TurnOffElectricity",
    "StealData",     "DogEscape",       "DiamondDetector",   "FingerPrint",    "RopeEscape",
    "KeyDots",       "MoneyGun",        "DotSync",           "DrawEscape",     "DroneRobbery",
    "SafeExplode",   "WindowLockPick",  "XRayRob",           "SpyDart",        "Krovax",
    "VerticalDodgeThief", "StealDiamonds", "MatchAndFlick",
};
// clang-format on
} // namespace

// The range check comes first because a kind cast from a saved or foreign integer may lie outside
// the table.
std::string_view NameOf(MiniGameTypes type) {
    return IsDefined(type) ? Names[size_t(type)] : std::string_view();
}

// Matches the whole name, case included; "lockpick" or an empty name gives nullopt.
std::optional<MiniGameTypes> ParseMiniGameType(std::string_view name) {
    for (size_t i = 0; i < Names.size(); ++i)
        if (Names[i] == name) return MiniGameTypes(int(i));
    return std::nullopt;
}

} // namespace Managers
