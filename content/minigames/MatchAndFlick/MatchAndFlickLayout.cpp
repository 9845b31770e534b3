/*
 * Turns the layout file's text into a checked Layout, with a built-in one to fall back on.
 * ParseLayout gathers errors in a validator and hands out a level when there are none;
 * LoadLayoutFile applies it to a file; TheLayout does this once and keeps the answer for the rest
 * of the run. A refused file is not partly used: the whole shipped layout replaces it.
 */
#include "content/minigames/MatchAndFlick/MatchAndFlickLayout.h"

#include "content/minigames/shared/LevelFiles.h"
#include "engine/log/Log.h"
#include "services/boot/ContentPath.h"

#include <cmath>

namespace heist::content::matchandflick {

LayoutParseResult ParseLayout(std::string_view text, std::string_view source) {
    LayoutParseResult result;
    auto doc = art::ParseLevelObject(text, source, result.Errors);
    if (!doc) return result;
    engine::JsonValidator v{std::string(source)};
    Layout layout;
    layout.Matches = v.RequireInt(*doc, "matches", 1, 99);
    layout.HitsToWin = v.RequireInt(*doc, "hitsToWin", 1, 99);
    // Checks that compare fields wait for a validator without errors, since a field that failed
    // has no meaningful value to compare.
    if (v.Ok() && layout.HitsToWin > layout.Matches)
        v.Fail(*doc, "hitsToWin", "more hits to win than matches");
    engine::JsonValue aim = v.RequireObject(*doc, "aim");
    if (aim.IsObject()) {
        layout.XMin = float(v.RequireNumber(aim, "xMin", -50, 50));
        layout.XMax = float(v.RequireNumber(aim, "xMax", -50, 50));
        layout.YMin = float(v.RequireNumber(aim, "yMin", -50, 50));
        layout.YMax = float(v.RequireNumber(aim, "yMax", -50, 50));
        layout.Z = float(v.RequireNumber(aim, "z", 2, 50));
        if (v.Ok() && (layout.XMin >= layout.XMax || layout.YMin >= layout.YMax))
            v.Fail(aim, "the aim box is empty");
    }
    auto barrels = v.RequireArray(*doc, "barrels");
    for (auto& b : barrels) {
        if (!b.IsObject()) {
            v.Fail(b, "a barrel is an object {x, y}");
            continue;
        }
        BarrelSpot spot{float(v.RequireNumber(b, "x", -50, 50)), float(v.RequireNumber(b, "y", -50, 50))};
        if (v.Ok() &&
            (spot.X < layout.XMin || spot.X > layout.XMax || spot.Y < layout.YMin || spot.Y > layout.YMax))
            v.Fail(b, "the crosshair cannot reach this barrel: it stands outside the aim box");
        // Columns are compared by x alone, whatever the heights: barrels at 0.0 and 1.0 clash
        // because 1.0 is less than 1.1, while the shipped ones, 1.3 apart, pass.
        for (auto& other : layout.Barrels)
            if (std::fabs(other.X - spot.X) < CrateWidth) {
                v.Fail(b, "this barrel stands in the column of another one");
                break;
            }
        // Kept even after an error, so later barrels are still compared with it and one pass
        // reports more of the mistakes.
        layout.Barrels.push_back(spot);
    }
    if (v.Ok() && int(layout.Barrels.size()) < layout.HitsToWin)
        v.Fail(*doc, "barrels", "fewer barrels than hits to win: the game cannot be won");
    result.Errors = v.Errors();
    if (result.Errors.empty()) result.Level = std::move(layout);
    return result;
}

LayoutParseResult LoadLayoutFile(const std::string& path) {
    return art::LoadLevelFile<LayoutParseResult>(path, ParseLayout);
}

// Sets the barrels alone; the counts, aim box and depth are Layout's defaults. It does not pass
// through ParseLayout, so edits here must keep the parser's rules by hand.
const Layout& ShippedLayout() {
    static const Layout layout = [] {
        Layout l;
        l.Barrels = {{-2.6f, 0.6f}, {-1.3f, 2.6f}, {0.0f, 1.4f}, {1.3f, 3.8f}, {2.6f, 0.6f}};
        return l;
    }();
    return layout;
}

// The static is initialised on the first call, so a file changed later has no effect until a
// restart.
const Layout& TheLayout() {
    static const Layout layout = [] {
        auto path = heist::services::FindContentFile(LayoutFile);
        if (!path) {
            engine::Log::Error("MatchAndFlick: the layout file {0} is missing; the shipped layout plays",
                               LayoutFile);
            return ShippedLayout();
        }
        auto parsed = LoadLayoutFile(*path);
        if (!parsed.Ok()) {
            for (auto& e : parsed.Errors)
                engine::Log::Error("MatchAndFlick: {0}", e);
            engine::Log::Error("MatchAndFlick: the layout file is refused; the shipped layout plays");
            return ShippedLayout();
        }
        return *parsed.Level;
    }();
    return layout;
}

} // namespace heist::content::matchandflick
