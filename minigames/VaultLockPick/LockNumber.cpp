/*
 * Converts between a digit's place and its name, using the enum value as an index into one shared
 * name table.
 */
#include "minigames/VaultLockPick/LockNumber.h"

#include <array>

namespace MiniGame::VaultLockPick_Minigame::VaultLockPick_Scripts {

namespace {
// The entries must stay in the order of the PasswordPlace values 0 to 4, since both functions
// below treat index and value as the same number.
constexpr std::array<std::string_view, 5> Names{"None", "First", "Second", "Third", "Fourth"};
}

std::string_view NameOf(PasswordPlace place) {
    int i = int(place);
    return i >= 0 && i < int(Names.size()) ? Names[size_t(i)] : "?";
}

std::optional<PasswordPlace> ParsePasswordPlace(std::string_view name) {
    for (size_t i = 0; i < Names.size(); ++i)
        if (Names[i] == name) return PasswordPlace(int(i));
    return std::nullopt;
}

} // namespace MiniGame::VaultLockPick_Minigame::VaultLockPick_Scripts
