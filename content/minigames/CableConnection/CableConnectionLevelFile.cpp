/*
 * Turns level JSON into plans and gathers the errors on the way. ParseLevel checks the single
 * fields first, then the spacing and the pairs, and hands out a plan only when no error was noted.
 * The file and list loaders are built on it, and Levels keeps their result.
 */
#include "content/minigames/CableConnection/CableConnectionLevelFile.h"

#include "content/minigames/CableConnection/CableConnectionTemplates.h"
#include "content/minigames/shared/LevelFiles.h"
#include "engine/extras/JsonValidator.h"

#include <array>
#include <cmath>

namespace heist::content::cableconnection {

namespace {

constexpr std::array<std::pair<const char*, SlotColors>, 4> ColorNames{{
    {"red", SlotColors::Red},
    {"blue", SlotColors::Blue},
    {"green", SlotColors::Green},
    {"purple", SlotColors::Purple},
}};

} // namespace

int JoinablePairs(const std::vector<EndPlan>& ends) {
    std::array<int, 4> count{};
    // A colour outside the four is skipped, so the cast value cannot index past the array.
    for (auto& end : ends)
        if (int c = int(end.Color); c >= 0 && c < 4) ++count[size_t(c)];
    // Halving drops an odd end: counts of 3, 2, 2 and 1 give 1 + 1 + 1 + 0 = 3 pairs, one short of
    // PairsToWin.
    int pairs = 0;
    for (int n : count)
        pairs += n / 2;
    return pairs;
}

LevelParseResult ParseLevel(std::string_view text, std::string_view source) {
    LevelParseResult result;
    auto doc = art::ParseLevelObject(text, source, result.Errors);
    if (!doc) return result;
    engine::JsonValidator v{std::string(source)};
    LevelPlan level;
    level.Name = v.RequireString(*doc, "name", false);
    std::string kind = v.RequireString(*doc, "kind", false);
    if (kind == "car")
        level.Kind = LevelKind::Car;
    else if (kind == "box")
        level.Kind = LevelKind::Box;
    else if (!kind.empty())
        v.Fail(*doc, "kind", "is \"car\" or \"box\"");
    level.GainedScore = v.RequireInt(*doc, "gainedScore", 0, 100000);
    auto ends = v.RequireArray(*doc, "ends", 2);
    for (auto& e : ends) {
        EndPlan end;
        std::string color = v.RequireString(e, "color", false);
        bool known = false;
        for (auto& [name, value] : ColorNames)
            if (color == name) {
                end.Color = value;
                known = true;
            }
        // An unknown colour leaves the end at its default red, which does no harm because the
        // error keeps the plan from being returned.
        if (!known && !color.empty()) v.Fail(e, "color", "is red, blue, green or purple");
        end.X = float(v.RequireNumber(e, "x", -HalfWidth, HalfWidth));
        end.Y = float(v.RequireNumber(e, "y", -HalfHeight, HalfHeight));
        level.Ends.push_back(end);
    }
    // Distances mean something only once every coordinate has passed. Each entry has pushed
    // exactly one end, so index j names the same end in both lists.
    if (v.Ok()) {
        for (size_t i = 0; i < level.Ends.size(); ++i)
            for (size_t j = i + 1; j < level.Ends.size(); ++j) {
                float dx = level.Ends[i].X - level.Ends[j].X, dy = level.Ends[i].Y - level.Ends[j].Y;
                // Ends at (0, 0) and (0.6, 0.6) are about 0.85 apart and are refused.
                if (std::sqrt(dx * dx + dy * dy) < MinGap)
                    v.Fail(ends[j], "the rest point overlaps that of end " + std::to_string(i) +
                                        ": one end would hide the other");
            }
    }
    if (v.Ok() && JoinablePairs(level.Ends) < PairsToWin)
        v.Fail(*doc, "ends", "make fewer than four same-colour pairs: the level could never be finished");
    result.Errors = v.Errors();
    if (result.Errors.empty()) result.Level = std::move(level);
    return result;
}

LevelParseResult LoadLevelFile(const std::string& path) {
    return art::LoadLevelFile<LevelParseResult>(path, ParseLevel);
}

LevelListResult LoadLevelList(const std::vector<std::string>& paths) {
    return art::LoadLevelList<LevelListResult>(paths, LoadLevelFile);
}

const std::vector<std::string>& LevelFiles() {
    static const std::vector<std::string> files = {
        "minigames/CableConnection/levels/Car.json",
        "minigames/CableConnection/levels/Box.json",
    };
    return files;
}

const std::vector<LevelPlan>& Levels() {
    // Read on the first call and kept, so later changes to the files are not seen.
    static const std::vector<LevelPlan> levels = art::LoggedLevels(Owner, LevelFiles(), LoadLevelList);
    return levels;
}

} // namespace heist::content::cableconnection
