#pragma once
// SpectrumFixer's level data: a JSON file per level, checked at load. The
// rules pick the second stage by the minigame level index (level 0 clears
// the noise, every other level sets the spacing); a file says which one it
// expects, and the scripted solution that plays it:
//
//   {"name": "Clear the static",
//    "stage": "noise",                     "noise" or "spacing"
//    "solution": [{"knob": 1, "pixels": 1600, "pixelsPerFrame": 40},
//                 {"knob": 2, "pixels": 1520}],
//    "holdFrames": 6}
//
// Each step is an upward drag of `pixels` in total on its knob (1, then 2),
// at most pixelsPerFrame a frame (40 by default); the finger then holds
// still for holdFrames frames (6 by default) and lifts. Parsing never
// throws: bad data gives the list of what is wrong and no level.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace heist::content::spectrumfixer {

enum class SecondStage { Noise, Spacing };

struct DragStep {
    int Knob = 1;
    float Pixels = 0.0f;
    float PixelsPerFrame = 40.0f;
};

struct LevelPlan {
    std::string Name;
    SecondStage Stage = SecondStage::Spacing;
    std::vector<DragStep> Solution;
    int HoldFrames = 6;
};

struct LevelParseResult {
    std::optional<LevelPlan> Level;
    std::vector<std::string> Errors;
    bool Ok() const { return Level.has_value(); }
};

LevelParseResult ParseLevel(std::string_view text, std::string_view source);
LevelParseResult LoadLevelFile(const std::string& path);

// The stage the rules play at this minigame level index.
SecondStage StageOfLevelIndex(int levelIndex);

} // namespace heist::content::spectrumfixer
