/*
 * Reads ThiefRunner streets from JSON and checks that they can be played. ParseStreet collects
 * errors in one validator and hands out a level only if there are none; the file and list loaders
 * wrap it.
 */
#include "content/minigames/ThiefRunner/ThiefRunnerLevelData.h"

#include "content/minigames/shared/LevelFiles.h"
#include "engine/extras/JsonValidator.h"

#include <fmt/format.h>

namespace heist::content::thiefrunner {

namespace {

using engine::JsonValue;

// Entries that are not objects are reported and skipped, so the result can be shorter than the
// array.
std::vector<Spot> ReadSpots(engine::JsonValidator& v, const JsonValue& doc, std::string_view key,
                            float finish, size_t min, float minZ) {
    std::vector<Spot> out;
    for (auto& e : v.RequireArray(doc, key, min)) {
        if (!e.IsObject()) {
            v.Fail(e, "a spot is an object {\"lane\", \"z\"}");
            continue;
        }
        Spot s;
        s.Lane = v.RequireInt(e, "lane", 0, LaneCount - 1);
        // With a finish at 100, a spot may lie no further than 96.
        s.Z = float(v.RequireNumber(e, "z", minZ, finish - 4.0));
        out.push_back(s);
    }
    return out;
}

} // namespace

// Centres the lanes on x = 0: with three lanes they lie at -LaneWidth, 0 and LaneWidth.
float LaneX(int lane) {
    return (float(lane) - float(LaneCount - 1) * 0.5f) * LaneWidth;
}

// The last change at or before z wins, so the list must be in ascending order. With changes to
// lane 0 at 10 and lane 2 at 25, z = 9 gives the starting lane 1, 10 gives 0 and 30 gives 2.
int SolutionLaneAt(const StreetPlan& street, float z) {
    int lane = 1;
    for (auto& c : street.Solution)
        if (c.At <= z) lane = c.Lane;
    return lane;
}

StreetParseResult ParseStreet(std::string_view text, std::string_view source) {
    StreetParseResult result;
    auto doc = art::ParseLevelObject(text, source, result.Errors);
    if (!doc) return result;
    engine::JsonValidator v{std::string(source)};
    StreetPlan street;
    street.Name = v.RequireString(*doc, "name", false);
    street.Finish = float(v.RequireNumber(*doc, "finish", 30.0, 400.0));
    street.Officers = ReadSpots(v, *doc, "officers", street.Finish, MinOfficers, MinOfficerZ);
    if (street.Officers.size() > size_t(MaxOfficers))
        v.Fail(*doc, "officers", "at most 4 officers patrol a street");
    street.Coins = ReadSpots(v, *doc, "coins", street.Finish, 0, 2.0f);
    // Starts below the smallest allowed position, so a first change at 0 passes. Equal positions
    // pass too.
    float last = -1.0f;
    for (auto& e : v.RequireArray(*doc, "solution", 1)) {
        if (!e.IsObject()) {
            v.Fail(e, "a lane change is an object {\"at\", \"lane\"}");
            continue;
        }
        LaneChange c;
        c.At = float(v.RequireNumber(e, "at", 0.0, street.Finish));
        c.Lane = v.RequireInt(e, "lane", 0, LaneCount - 1);
        if (c.At < last) v.Fail(e, "at", "lane changes go in the order they are run");
        last = c.At;
        street.Solution.push_back(c);
    }
    street.Losing = v.RequireInt(*doc, "losing", 0, MaxOfficers - 1);
    // These checks pair officers with JSON entries by index, which holds only if no entry was
    // skipped above.
    if (v.Errors().empty()) {
        if (size_t(street.Losing) >= street.Officers.size())
            v.Fail(*doc, "losing",
                   fmt::format("names officer {0} of {1}", street.Losing, street.Officers.size()));
        // The winning run must pass each officer in another lane, or the street soft-locks the script.
        for (size_t i = 0; i < street.Officers.size(); ++i)
            if (SolutionLaneAt(street, street.Officers[i].Z - 8.0f) == street.Officers[i].Lane ||
                SolutionLaneAt(street, street.Officers[i].Z) == street.Officers[i].Lane)
                v.Fail(doc->Get("officers").At(i), "the solution runs into this officer");
    }
    result.Errors = v.Errors();
    if (result.Errors.empty()) result.Level = std::move(street);
    return result;
}

StreetParseResult LoadStreetFile(const std::string& path) {
    return art::LoadLevelFile<StreetParseResult>(path, ParseStreet);
}

StreetListResult LoadStreetList(const std::vector<std::string>& paths) {
    return art::LoadLevelList<StreetListResult>(paths, LoadStreetFile);
}

} // namespace heist::content::thiefrunner
