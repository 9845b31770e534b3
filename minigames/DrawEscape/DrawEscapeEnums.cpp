/*
 * Translates DrawEscape's enumerations to and from their stored names. Two generic helpers do the
 * searching, and the public functions merely pick the table for their type. Since both directions
 * share a table, a renamed entry changes what is written and what can be read together.
 */
#include "minigames/DrawEscape/DrawEscapeEnums.h"

#include <array>
#include <utility>

namespace MiniGame::DrawEscape_Minigame::DrawEscape_Scripts {

namespace {

// The enumeration and table length are deduced from the argument, so one linear search serves
// tables of different sizes.
template <class E, size_t N>
std::string_view NameIn(const std::array<std::pair<E, std::string_view>, N>& table, E value) {
    for (auto& [v, name] : table)
        if (v == value) return name;
    // An empty view has a null data pointer, so callers should test its size and not treat it as a
    // C string.
    return {};
}

template <class E, size_t N>
std::optional<E> ParseIn(const std::array<std::pair<E, std::string_view>, N>& table, std::string_view name) {
    for (auto& [v, n] : table)
        if (n == name) return v;
    return std::nullopt;
}

// The size must match the list. Too small fails to compile, while too large adds an entry that
// pairs value 0 with an empty name.
constexpr std::array<std::pair<Collectable, std::string_view>, 7> CollectableNames{{
    {Collectable::Key, "Key"},
    {Collectable::CheckpointLeft, "CheckpointLeft"},
    {Collectable::CheckpointRight, "CheckpointRight"},
    {Collectable::ThiefOutfit, "ThiefOutfit"},
    {Collectable::PoliceOutfit, "PoliceOutfit"},
    {Collectable::Stealable, "Stealable"},
    {Collectable::Door, "Door"},
}};

constexpr std::array<std::pair<Outfit, std::string_view>, 3> OutfitNames{{
    {Outfit::Prisoner, "Prisoner"},
    {Outfit::Police, "Police"},
    {Outfit::Thief, "Thief"},
}};

constexpr std::array<std::pair<StartStatus, std::string_view>, 3> StartStatusNames{{
    {StartStatus::Idle, "Idle"},
    {StartStatus::Sleeping, "Sleeping"},
    {StartStatus::Patrolling, "Patrolling"},
}};

} // namespace

std::string_view NameOf(Collectable value) {
    return NameIn(CollectableNames, value);
}
std::string_view NameOf(Outfit value) {
    return NameIn(OutfitNames, value);
}
std::string_view NameOf(StartStatus value) {
    return NameIn(StartStatusNames, value);
}
std::optional<Collectable> ParseCollectable(std::string_view name) {
    return ParseIn(CollectableNames, name);
}
std::optional<Outfit> ParseOutfit(std::string_view name) {
    return ParseIn(OutfitNames, name);
}
std::optional<StartStatus> ParseStartStatus(std::string_view name) {
    return ParseIn(StartStatusNames, name);
}

} // namespace MiniGame::DrawEscape_Minigame::DrawEscape_Scripts
