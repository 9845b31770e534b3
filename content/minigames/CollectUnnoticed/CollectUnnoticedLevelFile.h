#pragma once
// A CollectUnnoticed level: a JSON file each, checked at load.
//   {"name": "Corner shop", "lookingDuration": 0.6, "startOverDelay": 0.8, "seed": 3,
//    "items": [{"kind": "can", "x": -1.2, "z": 0.1}, ...]}
// 1..MaxItems items of the known kinds, on the counter (|x| <= CounterHalfWidth);
// lookingDuration the grace under the owner's look; startOverDelay the least
// pause between his looks; the seed of his draws. Parsing never throws: bad
// data gives the list of what is wrong (file, path, reason) and no level.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace heist::content::collectunnoticed {

inline constexpr int MaxItems = 5;
inline constexpr float CounterHalfWidth = 2.2f;
inline constexpr float CounterHalfDepth = 0.45f;

enum class ItemKind { Can, Box, Bottle, Apple, Watch };

struct ItemPlan {
    ItemKind Kind = ItemKind::Can;
    float X = 0;
    float Z = 0;
};

struct LevelPlan {
    std::string Name;
    float LookingDuration = 0.6f;
    float StartOverDelay = 0.8f;
    std::uint32_t Seed = 1;
    std::vector<ItemPlan> Items;
};

struct LevelParseResult {
    std::optional<LevelPlan> Level;
    std::vector<std::string> Errors;
    bool Ok() const { return Level.has_value(); }
};

struct LevelListResult {
    std::vector<LevelPlan> Levels;
    std::vector<std::string> Errors;
};

LevelParseResult ParseLevel(std::string_view text, std::string_view source);
LevelParseResult LoadLevelFile(const std::string& path);
// Every file that loads, in order; an empty list is an error.
LevelListResult LoadLevelList(const std::vector<std::string>& paths);

} // namespace heist::content::collectunnoticed
