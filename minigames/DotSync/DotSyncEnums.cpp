/*
 * Converts DotSync's colours and directions to text and back through two constant tables, and
 * reverses a direction. NameOf and the matching parser scan the same table, so a listed value
 * survives the round trip. An unknown value gets a fallback name, while an unknown name gives no
 * value.
 */
#include "minigames/DotSync/Direction.h"
#include "minigames/DotSync/DotColor.h"

#include <array>
#include <utility>

namespace DotSync {

namespace {
constexpr std::array<std::pair<DotColor, std::string_view>, 3> ColorNames{{
    {DotColor::None, "None"},
    {DotColor::Red, "Red"},
    {DotColor::Green, "Green"},
}};
constexpr std::array<std::pair<Direction, std::string_view>, 9> DirectionNames{{
    {Direction::Default, "Default"},
    {Direction::Up, "Up"},
    {Direction::Down, "Down"},
    {Direction::Right, "Right"},
    {Direction::Left, "Left"},
    {Direction::UpRight, "UpRight"},
    {Direction::UpLeft, "UpLeft"},
    {Direction::DownRight, "DownRight"},
    {Direction::DownLeft, "DownLeft"},
}};
} // namespace

std::string_view NameOf(DotColor color) {
    for (auto& [c, name] : ColorNames)
        if (c == color) return name;
    // A value missing from the table also reads as "None", so the result alone cannot tell it from
    // a real None.
    return "None";
}

std::optional<DotColor> ParseDotColor(std::string_view name) {
    for (auto& [c, n] : ColorNames)
        if (n == name) return c;
    return std::nullopt;
}

std::string_view NameOf(Direction direction) {
    for (auto& [d, name] : DirectionNames)
        if (d == direction) return name;
    return "Default";
}

std::optional<Direction> ParseDirection(std::string_view name) {
    for (auto& [d, n] : DirectionNames)
        if (n == name) return d;
    return std::nullopt;
}

Direction Opposite(Direction direction) {
    // Without a default label a compiler can warn when a new direction is left out. Default and
    // values outside the enumeration end at the return below.
    switch (direction) {
    case Direction::Up:
        return Direction::Down;
    case Direction::Down:
        return Direction::Up;
    case Direction::Right:
        return Direction::Left;
    case Direction::Left:
        return Direction::Right;
    case Direction::UpRight:
        return Direction::DownLeft;
    case Direction::UpLeft:
        return Direction::DownRight;
    case Direction::DownRight:
        return Direction::UpLeft;
    case Direction::DownLeft:
        return Direction::UpRight;
    case Direction::Default:
        break;
    }
    return Direction::Default;
}

} // namespace DotSync
