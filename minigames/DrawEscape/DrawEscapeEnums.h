#pragma once
// The small enumerations of DrawEscape. Their values are stored in level
// data by name, so the names below are part of the data format.
#include <cstdint>
#include <optional>
#include <string_view>

namespace MiniGame::DrawEscape_Minigame::DrawEscape_Scripts {

// What a drawing can end at or pick up.
enum class Collectable : int32_t {
    Key = 0,
    CheckpointLeft = 1,
    CheckpointRight = 2,
    ThiefOutfit = 3,
    PoliceOutfit = 4,
    Stealable = 5,
    Door = 6,
};

// The costume the thief wears.
enum class Outfit : int32_t { Prisoner = 0, Police = 1, Thief = 2 };

// How a police begins the level.
enum class StartStatus : int32_t { Idle = 0, Sleeping = 1, Patrolling = 2 };

// Member names; empty for a value outside the enumeration.
std::string_view NameOf(Collectable value);
std::string_view NameOf(Outfit value);
std::string_view NameOf(StartStatus value);
// Exact, case-sensitive member names; none for anything else.
std::optional<Collectable> ParseCollectable(std::string_view name);
std::optional<Outfit> ParseOutfit(std::string_view name);
std::optional<StartStatus> ParseStartStatus(std::string_view name);

} // namespace MiniGame::DrawEscape_Minigame::DrawEscape_Scripts
