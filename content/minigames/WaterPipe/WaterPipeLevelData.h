#pragma once
// One WaterPipe level a JSON file: rows of pieces, top row first, each
// "<kind><angle>": I (straight), L (elbow) or T (tee) at a multiple of 90
// degrees, the solution. A level is rejected when rows differ in length,
// it has fewer pieces than the shuffle turns, or it holds a 4-way cross
// (after a quarter turn it looks solved but counts as wrong).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace heist::content::waterpipe {

enum class PieceKind { Straight, Elbow, Tee };

struct PiecePlan {
    PieceKind Kind = PieceKind::Straight;
    int Angle = 0;
};

struct LevelPlan {
    std::string Name;
    int Columns = 0;
    std::vector<std::vector<PiecePlan>> Rows;
};

struct LevelParseResult {
    std::optional<LevelPlan> Level;
    std::vector<std::string> Errors;
    bool Ok() const { return Level.has_value(); }
};

// As many as the minigame turns out of place.
inline constexpr int MinPieces = 3;

LevelParseResult ParseLevel(std::string_view text, std::string_view source);
const std::vector<std::string>& LevelFiles();
const std::vector<LevelPlan>& Levels();

} // namespace heist::content::waterpipe
