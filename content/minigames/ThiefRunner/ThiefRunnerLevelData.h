#pragma once
// A ThiefRunner street: a JSON file each, checked at load.
//   {"name": "Market lane", "finish": 70,
//    "officers": [{"lane": 1, "z": 25}, ...], "coins": [{"lane": 0, "z": 12}, ...],
//    "solution": [{"at": 10, "lane": 2}, ...], "losing": 0}
// Three lanes (0 left, 1 middle, 2 right); 2..4 officers between the start and
// the finish; "solution" the lane changes that pass every officer at a lane's
// distance, by the distance run; "losing" the officer the losing run meets.
// Parsing never throws: bad data gives what is wrong (file, path, reason) and no street.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace heist::content::thiefrunner {

inline constexpr int LaneCount = 3;
inline constexpr float LaneWidth = 2.0f;
inline constexpr int MinOfficers = 2;
inline constexpr int MaxOfficers = 4;
// Where the first officer may stand at the earliest: the intro needs room.
inline constexpr float MinOfficerZ = 14.0f;

float LaneX(int lane);

struct Spot {
    int Lane = 1;
    float Z = 0;
};

struct LaneChange {
    float At = 0;
    int Lane = 1;
};

struct StreetPlan {
    std::string Name;
    float Finish = 60;
    std::vector<Spot> Officers;
    std::vector<Spot> Coins;
    std::vector<LaneChange> Solution;
    int Losing = 0;
};

struct StreetParseResult {
    std::optional<StreetPlan> Level;
    std::vector<std::string> Errors;
    bool Ok() const { return Level.has_value(); }
};

struct StreetListResult {
    std::vector<StreetPlan> Levels;
    std::vector<std::string> Errors;
};

StreetParseResult ParseStreet(std::string_view text, std::string_view source);
StreetParseResult LoadStreetFile(const std::string& path);
// Every file that loads, in order; an empty list is an error.
StreetListResult LoadStreetList(const std::vector<std::string>& paths);
// The lane the solution holds at distance z.
int SolutionLaneAt(const StreetPlan& street, float z);

} // namespace heist::content::thiefrunner
