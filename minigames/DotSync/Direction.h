#pragma once
// The eight swipe directions (Default: none). The numbers are scene data.
#include <optional>
#include <string_view>

namespace DotSync {

enum class Direction {
    Default = 0,
    Up = 1,
    Down = 2,
    Right = 3,
    Left = 4,
    UpRight = 5,
    UpLeft = 6,
    DownRight = 7,
    DownLeft = 8,
};

std::string_view NameOf(Direction direction);
// Exact case, as the enumeration names them.
std::optional<Direction> ParseDirection(std::string_view name);
// The way back: Up for Down, DownLeft for UpRight; Default for Default.
Direction Opposite(Direction direction);

} // namespace DotSync
