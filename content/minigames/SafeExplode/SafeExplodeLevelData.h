#pragma once
// One SafeExplode level a JSON file: the slab's grid (slab coordinates,
// origin at its lower left), the pockets its start clips carve, the balls
// (at least one collected), the cup below the slab, an optional hazard,
// the camera steps and the dig path the scripted player follows from the
// collected ball to the cup. A level is refused, with the file, field and
// reason, when it has no collected ball or a point lies off the slab.
#include "engine/math/Vector2.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace heist::content::safeexplode {

struct PocketPlan {
    engine::Vector2 At;
    float Diameter = 1.0f;
};

struct HazardPlan {
    engine::Vector2 At;
    engine::Vector2 Size;
};

struct LevelPlan {
    std::string Name;
    int Columns = 10;
    int Rows = 24;
    float BlockSize = 0.5f;
    std::vector<PocketPlan> Pockets;
    std::vector<engine::Vector2> Collected;
    std::vector<engine::Vector2> Plain;
    float CupX = 2.5f;
    std::optional<HazardPlan> Hazard;
    std::vector<float> CameraSteps;
    std::vector<engine::Vector2> Dig;
    float Width() const { return float(Columns) * BlockSize; }
    float Height() const { return float(Rows) * BlockSize; }
};

struct LevelParseResult {
    std::optional<LevelPlan> Level;
    std::vector<std::string> Errors;
    bool Ok() const { return Level.has_value(); }
};

LevelParseResult ParseLevel(std::string_view text, std::string_view source);
const std::vector<std::string>& LevelFiles();
const std::vector<LevelPlan>& Levels();

} // namespace heist::content::safeexplode
