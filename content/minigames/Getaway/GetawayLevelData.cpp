/*
 * Turns a road's JSON text into a checked RoadPlan. LoadRoadFile reads the file and passes its
 * text to ParseRoad, which stops at once on broken JSON but otherwise gathers the validator's
 * errors across the whole document. The plan is handed out only when that list is empty, so
 * callers test Ok() before using Road.
 */
#include "content/minigames/Getaway/GetawayLevelData.h"

#include "engine/extras/Json.h"
#include "engine/extras/JsonValidator.h"

#include <fmt/format.h>
#include <fstream>
#include <sstream>

namespace heist::content::getaway {

namespace {

using engine::JsonValue;

std::vector<LaneChange> ReadScript(engine::JsonValidator& v, const JsonValue& doc, std::string_view key,
                                   float finish) {
    std::vector<LaneChange> out;
    // Below the lowest allowed distance, so the first lane change passes the order check.
    float last = -1.0f;
    for (auto& e : v.RequireArray(doc, key, 1)) {
        if (!e.IsObject()) {
            v.Fail(e, "a lane change is an object {\"at\", \"lane\"}");
            continue;
        }
        LaneChange c;
        c.At = float(v.RequireNumber(e, "at", 0.0, finish));
        c.Lane = v.RequireInt(e, "lane", 0, LaneCount - 1);
        // Equal distances are accepted; only a step back fails. For 50, 30, 40 the error falls on
        // 30 alone, because last then moves to 30.
        if (c.At < last) v.Fail(e, "at", "lane changes go in the order they are driven");
        last = c.At;
        out.push_back(c);
    }
    return out;
}

} // namespace

float LaneX(int lane) {
    // Centres the lanes on x 0: lanes 0, 1 and 2 lie at -2.6, 0 and 2.6.
    return (float(lane) - float(LaneCount - 1) * 0.5f) * LaneWidth;
}

RoadParseResult ParseRoad(std::string_view text, std::string_view source) {
    RoadParseResult result;
    auto doc = engine::Json::Parse(text, source);
    if (!doc) {
        result.Errors.push_back(engine::Json::LastError());
        return result;
    }
    engine::JsonValidator v{std::string(source)};
    if (!doc->IsObject()) {
        v.Fail(*doc, "a road is a JSON object");
        result.Errors = v.Errors();
        return result;
    }
    RoadPlan road;
    road.Name = v.RequireString(*doc, "name", false);
    road.Finish = float(v.RequireNumber(*doc, "finish", 60.0, 2000.0));
    for (auto& e : v.RequireArray(*doc, "traffic", 1)) {
        if (!e.IsObject()) {
            v.Fail(e, "a traffic car is an object {\"lane\", \"z\", \"speed\"}");
            continue;
        }
        TrafficPlan t;
        t.Lane = v.RequireInt(e, "lane", 0, LaneCount - 1);
        // If finish failed its own check and came back small, the 60 keeps the upper limit at 50
        // or more, above the lower limit of 20, so the cars can still be checked in the same pass.
        t.Z = float(v.RequireNumber(e, "z", MinTrafficDistance, std::max(60.0f, road.Finish) - 10.0));
        t.Speed = float(v.RequireNumber(e, "speed", 0.0, MaxTrafficSpeed));
        road.Traffic.push_back(t);
    }
    // Turns may be left out entirely, unlike traffic and the two scripts, which need at least one
    // entry.
    if (doc->Has("turns"))
        for (auto& e : v.RequireArray(*doc, "turns")) {
            if (!e.IsObject()) {
                v.Fail(e, "a turn point is an object {\"lane\", \"z\"}");
                continue;
            }
            TurnPlan t;
            t.Lane = v.RequireInt(e, "lane", 0, LaneCount - 1);
            t.Z = float(v.RequireNumber(e, "z", MinTrafficDistance, std::max(60.0f, road.Finish) - 10.0));
            road.Turns.push_back(t);
        }
    road.Solution = ReadScript(v, *doc, "solution", road.Finish);
    road.Losing = ReadScript(v, *doc, "losing", road.Finish);
    // Two cars of one lane on the same spot would be one crash the player cannot read.
    for (size_t i = 0; i < road.Traffic.size(); ++i)
        for (size_t j = i + 1; j < road.Traffic.size(); ++j)
            if (road.Traffic[i].Lane == road.Traffic[j].Lane &&
                std::abs(road.Traffic[i].Z - road.Traffic[j].Z) < 6.0f)
                v.Fail(doc->Get("traffic").At(j), fmt::format("stands on traffic car {0} in its lane", i));
    result.Errors = v.Errors();
    // One error anywhere withholds the whole road; no partly valid plan gets out.
    if (result.Errors.empty()) result.Road = std::move(road);
    return result;
}

RoadParseResult LoadRoadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        RoadParseResult result;
        result.Errors.push_back(path + ": cannot be read");
        return result;
    }
    std::stringstream text;
    text << in.rdbuf();
    return ParseRoad(text.str(), path);
}

} // namespace heist::content::getaway
