#pragma once
// One KeyDots level a JSON file: its key type ("Three", "Four", "Five": as
// many pins as that), its environment, and each pin's x, track ends, start
// and ghost shares and the pins that drive it. A level is rejected when a
// track has no length (it would divide by zero), a link names a pin that
// is not there or itself, the links loop (no order solves it pin by pin),
// or every pin starts in place.
#include "minigames/KeyDots/KeyDotsTypes.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace heist::content::keydots {

struct LinkPlan {
    int From = 0;
    EffectType Effect = EffectType::Right;
};

struct PinPlan {
    float X = 0, Bottom = 0, Top = 0, Start = 0, Ghost = 0;
    std::vector<LinkPlan> Links;
};

struct LevelPlan {
    std::string Name;
    LevelKeyType KeyType = LevelKeyType::Three;
    EnvironmentType Environment = EnvironmentType::Default;
    std::vector<PinPlan> Pins;
};

struct LevelParseResult {
    std::optional<LevelPlan> Level;
    std::vector<std::string> Errors;
    bool Ok() const { return Level.has_value(); }
};

int PinCountOf(LevelKeyType type);
LevelParseResult ParseLevel(std::string_view text, std::string_view source);
LevelParseResult LoadLevelFile(const std::string& path);
// Pin indexes with every driver before the pins it drives; empty when the links loop.
std::vector<int> SolveOrder(const LevelPlan& level);

const std::vector<std::string>& LevelFiles();
// The loaded levels; a file that fails is logged and left out.
const std::vector<LevelPlan>& Levels();

} // namespace heist::content::keydots
