#pragma once
// One digit of a vault's combination: where the dial must stand, which
// indicator shows it, and its place in the code.
#include "engine/core/Ref.h"
#include "minigames/VaultLockPick/VaultLockNumberIndicator.h"

#include <optional>
#include <string_view>

namespace MiniGame::VaultLockPick_Minigame::VaultLockPick_Scripts {

enum class PasswordPlace { None = 0, First = 1, Second = 2, Third = 3, Fourth = 4 };

std::string_view NameOf(PasswordPlace place);
std::optional<PasswordPlace> ParsePasswordPlace(std::string_view name);

struct LockNumber {
    engine::Ref<VaultLockNumberIndicator> NumberIndicator;
    // Degrees.
    float CorrectAngle = 0.0f;
    VaultLockPick_Scripts::PasswordPlace PasswordPlace = VaultLockPick_Scripts::PasswordPlace::None;
};

} // namespace MiniGame::VaultLockPick_Minigame::VaultLockPick_Scripts
