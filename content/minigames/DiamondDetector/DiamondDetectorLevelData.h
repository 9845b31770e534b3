#pragma once
// The detector minigames' levels as data (levels/DiamondDetector.json and
// levels/Krovax.json), checked at load through engine::JsonValidator: every
// error names the file, the path and the reason, and a bad file fails its
// load, never the game.
//
//   {"levels": [{"name": "A fake and a real one",
//                "gems": [{"level": 3, "look": "ruby"}, {"level": 7, "look": "diamond"}]}]}
//
// A gem's level is 1 to 9 (below 5 it is fake); its look is "diamond",
// "ruby" or "emerald". The variant has at most three gems a level.
#include <optional>
#include <string>
#include <vector>

namespace heist::content::diamonddetector {

enum class GemLook { Diamond, Ruby, Emerald };

struct GemPlan {
    int Level = 1;
    GemLook Look = GemLook::Diamond;
};

struct LevelPlan {
    std::string Name;
    std::vector<GemPlan> Gems;
};

struct LevelsLoad {
    std::vector<LevelPlan> Levels;
    std::vector<std::string> Errors;
    bool Ok() const { return Errors.empty() && !Levels.empty(); }
};

inline constexpr int VariantMaxGems = 3;

// maxGems: the most gems a level may have (0: no limit).
LevelsLoad ReadLevelsText(const std::string& text, const std::string& source, int maxGems);
LevelsLoad LoadLevelsFile(const std::string& path, int maxGems);
// The kind's file under the content folder; logged and empty when it is missing or bad.
const LevelsLoad& DiamondDetectorLevels();
const LevelsLoad& KrovaxLevels();

} // namespace heist::content::diamonddetector
