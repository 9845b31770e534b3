#pragma once
// A CollectGarbage level: a JSON file each, checked at load.
//   {"name": "Hallway", "items": [{"kind": "coin", "x": -1.2, "z": 0.4}, ...]}
// 1..MaxItems loot items of the known kinds on the floor's loot area
// (|x| <= LootHalfWidth, LootNearZ <= z <= LootFarZ, where the broom can get
// behind each of them), no two closer than MinItemGap. Parsing never
// throws: bad data gives the list of what is wrong (file, path, reason) and
// no level.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace heist::content::collectgarbage {

inline constexpr int MaxItems = 16;
inline constexpr float LootHalfWidth = 2.6f;
inline constexpr float LootNearZ = -1.6f;
inline constexpr float LootFarZ = 2.3f;
inline constexpr float MinItemGap = 0.7f;

enum class LootKind { Coin, Gem, Bag };

struct LootPlan {
    LootKind Kind = LootKind::Coin;
    float X = 0;
    float Z = 0;
};

struct LevelPlan {
    std::string Name;
    std::vector<LootPlan> Items;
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

} // namespace heist::content::collectgarbage
