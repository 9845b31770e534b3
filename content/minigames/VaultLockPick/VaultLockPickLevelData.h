#pragma once
// VaultLockPick's level data: a JSON file per level, checked at load.
//
//   {"name": "First vault",
//    "turnSpeed": 6,                          how fast the dial follows the finger (1..20)
//    "numbers": [{"place": "First", "digit": 3, "angle": 108}, ...]}
//
// Exactly one number for each place First to Fourth (in any order in the
// list); a digit 0..9 stands at its dial mark (digit x 36 degrees, within
// half a mark), an angle in [0, 360). Two places in a row stand apart, so a
// digit is never found without turning. Parsing never throws: bad data gives
// the list of what is wrong (file, JSON path, reason) and no level.
#include "minigames/VaultLockPick/LockNumber.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace heist::content::vaultlockpick {

namespace VL = MiniGame::VaultLockPick_Minigame::VaultLockPick_Scripts;

inline constexpr float DegreesPerDigit = 36.0f;

struct NumberPlan {
    VL::PasswordPlace Place = VL::PasswordPlace::None;
    int Digit = 0;
    float Angle = 0.0f;
};

struct VaultLevelPlan {
    std::string Name;
    float TurnSpeed = 6.0f;
    // As listed in the file.
    std::vector<NumberPlan> Numbers;

    // First to Fourth.
    std::vector<NumberPlan> InPlaceOrder() const;
};

struct VaultLevelParseResult {
    std::optional<VaultLevelPlan> Level;
    std::vector<std::string> Errors;
    bool Ok() const { return Level.has_value(); }
};

// source names the file in errors.
VaultLevelParseResult ParseVaultLevel(std::string_view text, std::string_view source);
VaultLevelParseResult LoadVaultLevelFile(const std::string& path);

} // namespace heist::content::vaultlockpick
