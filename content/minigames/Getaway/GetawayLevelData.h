#pragma once
// A Getaway road as its level file describes it (levels/*.json, checked at
// load through engine::JsonValidator; every error names the file, the path
// and the reason). The road runs along +z from the start at 0 to the finish
// line; three lanes; traffic cars stand at a lane and a distance and drive
// at their speed once the chase starts; a turn point takes the traffic of
// its lane off the road. The scripts say where the thief's car changes lane:
// at a distance driven, to a lane.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace heist::content::getaway {

inline constexpr int LaneCount = 3;
inline constexpr float LaneWidth = 2.6f;
// The thief's car starts in the middle lane.
inline constexpr int StartLane = 1;
// Traffic stands clear of the start and of the finish line.
inline constexpr float MinTrafficDistance = 20.0f;
inline constexpr float MaxTrafficSpeed = 8.0f;
float LaneX(int lane);

struct TrafficPlan {
    int Lane = 1;
    float Z = 0;
    float Speed = 4;
};

struct TurnPlan {
    int Lane = 2;
    float Z = 0;
};

struct LaneChange {
    float At = 0;
    int Lane = 1;
};

struct RoadPlan {
    std::string Name;
    float Finish = 200;
    std::vector<TrafficPlan> Traffic;
    std::vector<TurnPlan> Turns;
    std::vector<LaneChange> Solution;
    std::vector<LaneChange> Losing;
};

struct RoadParseResult {
    std::optional<RoadPlan> Road;
    std::vector<std::string> Errors;
    bool Ok() const { return Road.has_value(); }
};

RoadParseResult ParseRoad(std::string_view text, std::string_view source);
RoadParseResult LoadRoadFile(const std::string& path);

} // namespace heist::content::getaway
