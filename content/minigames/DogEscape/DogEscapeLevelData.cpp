/*
 * Turns the track JSON files into checked TrackPlan values. Tracks finds each listed file,
 * LoadTrackFile reads its text and ParseTrack validates it, gathering errors in one validator so
 * that a single pass can report several mistakes. A plan is handed out only when there are no
 * errors at all. The loaded list is built on first use and kept for the life of the process.
 */
#include "content/minigames/DogEscape/DogEscapeLevelData.h"

#include "engine/extras/Json.h"
#include "engine/extras/JsonValidator.h"
#include "engine/log/Log.h"
#include "services/boot/ContentPath.h"

#include <fstream>
#include <sstream>

namespace heist::content::dogescape {

namespace {

using TutorialType =
    MiniGame::DogEscape_Minigame::DogEscape_Minigame_Scripts::TutorialPointController::TutorialType;

std::optional<ObstacleKind> KindNamed(const std::string& name) {
    if (name == "crate") return ObstacleKind::Crate;
    if (name == "barrel") return ObstacleKind::Barrel;
    if (name == "hurdle") return ObstacleKind::Hurdle;
    if (name == "wall") return ObstacleKind::Wall;
    return std::nullopt;
}

std::optional<TutorialType> TutorialNamed(const std::string& name) {
    if (name == "FirstJump") return TutorialType::FirstJump;
    if (name == "DoubleJump") return TutorialType::DoubleJump;
    return std::nullopt;
}

} // namespace

// Text that does not parse, or a root that is not an object, returns at once, because no field
// could be read from it. Past that point errors accumulate and reading goes on.
TrackParseResult ParseTrack(std::string_view text, std::string_view source) {
    TrackParseResult result;
    auto doc = engine::Json::Parse(text, source);
    if (!doc) {
        result.Errors.push_back(engine::Json::LastError());
        return result;
    }
    engine::JsonValidator v{std::string(source)};
    if (!doc->IsObject()) {
        v.Fail(*doc, "a track is a JSON object");
        result.Errors = v.Errors();
        return result;
    }
    TrackPlan track;
    track.Name = v.RequireString(*doc, "name", false);
    track.Theme = v.RequireInt(*doc, "theme", 0, 1);
    // Read before the lists, since the obstacles, tutorials, collectibles and taps are all bounded
    // by it.
    track.Length = float(v.RequireNumber(*doc, "length", 200, 2000));

    float lastZ = 0;
    for (auto& o : v.RequireArray(*doc, "obstacles", 6)) {
        ObstaclePlan plan;
        std::string kind = v.RequireString(o, "kind", false);
        if (auto k = KindNamed(kind))
            plan.Kind = *k;
        else if (!kind.empty())
            v.Fail(o, "kind", "is not crate, barrel, hurdle or wall");
        // Keeps 30 units clear at both ends: on a track of length 200, z may run from 30 to 170.
        plan.Z = float(v.RequireNumber(o, "z", 30, track.Length - 30));
        plan.Height = float(v.RequireNumber(o, "height", 1, 45));
        plan.Depth = float(v.RequireNumber(o, "depth", 0.5, 20));
        plan.Width = float(v.RequireNumber(o, "width", 2, 16));
        plan.KnockBack = o.GetBool("knockBack", false);
        // lastZ is the far edge of the obstacle before, not its start. After one at z 60 with
        // depth 4, the next must lie beyond 64; exactly 64 is refused.
        if (plan.Z <= lastZ) v.Fail(o, "z", "obstacles go in order along the track, apart");
        lastZ = plan.Z + plan.Depth;
        track.Obstacles.push_back(plan);
    }
    bool firstJump = false, doubleJump = false;
    for (auto& t : v.RequireArray(*doc, "tutorials")) {
        TutorialPlan plan;
        std::string type = v.RequireString(t, "type", false);
        if (auto k = TutorialNamed(type)) {
            plan.Type = *k;
            (plan.Type == TutorialType::FirstJump ? firstJump : doubleJump) = true;
        } else if (!type.empty()) {
            // An empty type adds no error here, and neither flag is set for it.
            v.Fail(t, "type", "is not FirstJump or DoubleJump");
        }
        plan.From = float(v.RequireNumber(t, "from", 10, track.Length));
        plan.To = float(v.RequireNumber(t, "to", 10, track.Length));
        if (plan.To <= plan.From) v.Fail(t, "to", "a tutorial point ends after it begins");
        track.Tutorials.push_back(plan);
    }
    // Checked only while there are no errors so far, because a misspelt type would otherwise also
    // be reported as a missing lesson.
    if (v.Ok() && (!firstJump || !doubleJump))
        v.Fail(*doc, "tutorials", "a track teaches both the jump and the double jump");
    for (auto& c : v.RequireArray(*doc, "collectibles")) {
        CollectiblePlan plan;
        plan.Z = float(v.RequireNumber(c, "z", 10, track.Length));
        plan.Y = float(v.RequireNumber(c, "y", 1, 50));
        track.Collectibles.push_back(plan);
    }
    float lastTap = 0;
    for (auto& tap : v.RequireArray(*doc, "solution", 1)) {
        if (!tap.IsNumber()) {
            v.Fail(tap, "a tap is the thief's z along the track");
            // A tap that is not a number leaves lastTap alone, so the next one is compared with
            // the last numeric tap.
            continue;
        }
        float z = float(tap.AsNumber());
        // Equal taps are refused too, and the first must be above 0. lastTap moves on even after a
        // failure: in 50, 40, 45 only the 40 is reported.
        if (z <= lastTap || z >= track.Length) v.Fail(tap, "taps go in order along the track");
        lastTap = z;
        track.Taps.push_back(z);
    }
    result.Errors = v.Errors();
    // Track stays unset when anything failed, so a caller never receives a half-valid plan.
    if (result.Errors.empty()) result.Track = std::move(track);
    return result;
}

// The path doubles as the source name given to the parser and the validator.
TrackParseResult LoadTrackFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        TrackParseResult result;
        result.Errors.push_back(path + ": cannot be read");
        return result;
    }
    std::stringstream text;
    text << in.rdbuf();
    return ParseTrack(text.str(), path);
}

const std::vector<std::string>& TrackFiles() {
    // The order here is the order of the tracks in the game.
    static const std::vector<std::string> files = {"minigames/DogEscape/levels/Track1.json",
                                                   "minigames/DogEscape/levels/Track2.json"};
    return files;
}

const std::vector<TrackPlan>& Tracks() {
    // The lambda runs once, on the first call, so later edits to the files are not seen by a
    // running process.
    static const std::vector<TrackPlan> tracks = [] {
        std::vector<TrackPlan> out;
        for (auto& file : TrackFiles()) {
            auto path = heist::services::FindContentFile(file);
            if (!path) {
                engine::Log::Error("DogEscape: the level file {0} is missing", file);
                continue;
            }
            auto parsed = LoadTrackFile(*path);
            if (!parsed.Ok()) {
                for (auto& e : parsed.Errors)
                    engine::Log::Error("DogEscape: {0}", e);
                // A bad file is skipped and the rest still load, which shifts the indices: if
                // Track1 fails, Track2 becomes track 0. If both fail the list is empty.
                continue;
            }
            out.push_back(std::move(*parsed.Track));
        }
        return out;
    }();
    return tracks;
}

} // namespace heist::content::dogescape
