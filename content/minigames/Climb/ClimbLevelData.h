#pragma once
// A Climb level: a JSON file each, checked at load.
//   {"name": "Low girders",
//    "beams": [{"x": -1.2, "y": 0, "length": 2.4}, ...],
//    "coins": [{"beam": 0, "at": 0.6}, ...], "wire": 2}
// Beams in climbing order on alternating sides, each higher than the one
// before; "x" is the beam's middle (its hang point), "length" its span.
// A coin hangs on a beam "at" that far from the middle towards the tip
// facing the next beam (where the climb walks). "wire" is the beam with a
// live wire at its far tip (not the last, whose hang point wins).
// Parsing never throws: bad data gives what is wrong (file, path, reason) and no level.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace heist::content::climb {

inline constexpr int MinBeams = 2;
inline constexpr int MaxBeams = 8;
// The part of each end of a beam that is its tip.
inline constexpr float TipLength = 0.3f;

struct Beam {
    float X = 0;
    float Y = 0;
    float Length = 2.4f;
    float Half() const { return Length * 0.5f; }
};

struct Coin {
    int Beam = 0;
    float At = 0;
};

struct ClimbPlan {
    std::string Name;
    std::vector<Beam> Beams;
    std::vector<Coin> Coins;
    int Wire = 0;
};

// +1 when beam i's tip facing the next beam is its right one, -1 for the left
// (the last beam faces the first, as the climb wraps).
int FacingSide(const ClimbPlan& plan, int beam);

struct ClimbParseResult {
    std::optional<ClimbPlan> Level;
    std::vector<std::string> Errors;
    bool Ok() const { return Level.has_value(); }
};

struct ClimbListResult {
    std::vector<ClimbPlan> Levels;
    std::vector<std::string> Errors;
};

ClimbParseResult ParseClimb(std::string_view text, std::string_view source);
ClimbParseResult LoadClimbFile(const std::string& path);
// Every file that loads, in order; an empty list is an error.
ClimbListResult LoadClimbList(const std::vector<std::string>& paths);

} // namespace heist::content::climb
