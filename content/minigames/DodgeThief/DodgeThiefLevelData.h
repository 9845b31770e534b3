#pragma once
// A DodgeThief level as its file describes it (levels/*.json): horizontal
// (a corridor to the vault) or vertical (a shaft down a rope), its laser
// obstacles along the way with their beams, the safe bands between them,
// and the scripted solution: per obstacle, where each of the four limbs'
// targets is dragged (limb-local x and y). Along the way is x for a run
// and depth below the window for a slide; a beam and a band lie across it
// at a height (a run) or a sideways offset (a slide). Files are read
// through the JSON validator: every error names the file, the path and the
// reason, and a bad file loads no level.
#include "engine/math/Vector2.h"
#include "minigames/DodgeThief/LevelType.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace heist::content::dodgethief {

namespace DT = MiniGame::DodgeThief_Minigame::DodgeThief_Scripts;

inline constexpr int LimbCount = 4;

struct BandPlan {
    float From = 0, To = 0;
};

struct ObstaclePlan {
    // Where its beams cross the way.
    float At = 0;
    std::vector<float> Beams;
    std::vector<BandPlan> Safe;
    // Limb-local targets of the winning drags, arm, arm, leg, leg.
    std::array<engine::Vector2, LimbCount> Solution{};
};

struct LevelPlan {
    std::string Name;
    DT::LevelType Type = DT::LevelType::Horizontal;
    std::vector<ObstaclePlan> Obstacles;
    // The finish line (a run: the vault's x; a slide: the landing depth).
    float Finish = 0;
};

struct LevelParseResult {
    std::optional<LevelPlan> Level;
    std::vector<std::string> Errors;
    bool Ok() const { return Level.has_value(); }
};

LevelParseResult ParseLevel(std::string_view text, std::string_view source);
LevelParseResult LoadLevelFile(const std::string& path);

// Every level file of a form, in order; a file that fails is logged and left out.
const std::vector<std::string>& LevelFiles(DT::LevelType type);
const std::vector<LevelPlan>& Levels(DT::LevelType type);

} // namespace heist::content::dodgethief
