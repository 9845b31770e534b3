#pragma once
// The micro-game kinds. Reached as Managers::MicroGameSystemManager::MicroGameTypes.
// The level order writes them as value + 1 (0 and -1 name none).
#include <cstdint>
#include <string_view>

namespace Managers {

enum class MicroGameTypes : int32_t {
    SashimiCharacterRW = 0,
    MysteryBox = 1,
    Spinner = 2,
    SashimiItemWithMoney = 3,
    SashimiCharacterWithMoney = 4,
    SashimiItemRW = 5,
};

inline constexpr int MicroGameTypeCount = 6;

inline bool IsDefined(MicroGameTypes type) {
    return int(type) >= 0 && int(type) < MicroGameTypeCount;
}

inline std::string_view NameOf(MicroGameTypes type) {
    constexpr std::string_view names[] = {
        "SashimiCharacterRW",        "MysteryBox",   "Spinner", "SashimiItemWithMoney",
        "SashimiCharacterWithMoney", "SashimiItemRW"};
    return IsDefined(type) ? names[int(type)] : std::string_view();
}

} // namespace Managers
