/*
 * Turns JSON text into a checked LevelPlan or a list of errors. LoadLevelFile reads the bytes and
 * passes them to ParseLevel, which collects faults in one validator as it walks the areas, so one
 * run can report several. A level is returned only when that list stays empty.
 */
#include "content/minigames/SandPaint/SandPaintLevelData.h"

#include "engine/extras/Json.h"
#include "engine/extras/JsonValidator.h"

#include <array>
#include <cmath>
#include <fstream>
#include <sstream>

namespace heist::content::sandpaint {

using ButtonColor = MiniGame::SandPaint::Scripts::PaintableLevelData::ButtonColor;

std::optional<AreaShape> ParseShape(std::string_view name) {
    static const std::array<std::pair<std::string_view, AreaShape>, 7> shapes = {{
        {"circle", AreaShape::Circle},
        {"heart", AreaShape::Heart},
        {"triangle", AreaShape::Triangle},
        {"cone", AreaShape::Cone},
        {"square", AreaShape::Square},
        {"star", AreaShape::Star},
        {"drop", AreaShape::Drop},
    }};
    for (auto& [n, s] : shapes)
        if (n == name) return s;
    return std::nullopt;
}

// The position in the list becomes the enum value, so the order here must match ButtonColor's
// numbering. Matching is exact, including case.
std::optional<ButtonColor> ParseColor(std::string_view name) {
    static const std::array<std::string_view, 13> names = {
        "Black", "Blue",     "Green",    "LightPurple", "DarkPurple", "DarkRed", "Yellow",
        "Skin",  "DarkSkin", "DarkBlue", "DarkYellow",  "LightRed",   "Pink"};
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return ButtonColor(int(i));
    return std::nullopt;
}

namespace {
// Compares bounding squares, not shapes. Sizes 1 and 2 need centres at least 1.5 apart along x or
// z; squares that just touch do not overlap.
bool Overlap(const AreaPlan& a, const AreaPlan& b) {
    float reach = (a.Size + b.Size) * 0.5f;
    return std::abs(a.X - b.X) < reach && std::abs(a.Z - b.Z) < reach;
}
} // namespace

LevelParseResult ParseLevel(std::string_view text, std::string_view source) {
    LevelParseResult result;
    auto doc = engine::Json::Parse(text, source);
    if (!doc) {
        result.Errors.push_back(engine::Json::LastError());
        return result;
    }
    engine::JsonValidator v{std::string(source)};
    if (!doc->IsObject()) {
        v.Fail(*doc, "a level is a JSON object");
        result.Errors = v.Errors();
        return result;
    }
    LevelPlan level;
    level.Name = v.RequireString(*doc, "name", false);
    auto areas = v.RequireArray(*doc, "areas", 1);
    for (auto& a : areas) {
        if (!a.IsObject()) {
            v.Fail(a, "an area is an object {\"shape\", \"color\", \"x\", \"z\", \"size\"}");
            // The bad entry is skipped, and the areas after it are still checked.
            continue;
        }
        AreaPlan area;
        std::string shape = v.RequireString(a, "shape", false);
        if (auto s = ParseShape(shape))
            area.Shape = *s;
        else if (!shape.empty())
            v.Fail(a, "shape", "\"" + shape + "\" is not a known shape");
        std::string color = v.RequireString(a, "color", false);
        if (auto c = ParseColor(color))
            area.Color = *c;
        else if (!color.empty())
            v.Fail(a, "color", "\"" + color + "\" is not a button colour");
        // Size is read first because the ranges of x and z depend on it: size 3.2 allows x from
        // -0.4 to 0.4 and z from -0.4 to 0.8. The cap of 4 also fits the plane's height of 4.4.
        area.Size = float(v.RequireNumber(a, "size", 0.5, 2 * PictureHalfWidth));
        area.X = float(
            v.RequireNumber(a, "x", -PictureHalfWidth + area.Size / 2, PictureHalfWidth - area.Size / 2));
        area.Z = float(v.RequireNumber(a, "z", PictureMinZ + area.Size / 2, PictureMaxZ - area.Size / 2));
        for (auto& other : level.Areas)
            if (Overlap(area, other))
                v.Fail(a, "overlaps an earlier area (sand would land on the wrong one)");
        // Added even when it has errors, so later areas are compared with it as well.
        level.Areas.push_back(area);
    }
    result.Errors = v.Errors();
    if (result.Errors.empty()) result.Level = std::move(level);
    return result;
}

LevelParseResult LoadLevelFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        LevelParseResult result;
        result.Errors.push_back(path + ": cannot be read");
        return result;
    }
    // The whole file is read before parsing, and its path serves as the source name.
    std::stringstream text;
    text << in.rdbuf();
    return ParseLevel(text.str(), path);
}

} // namespace heist::content::sandpaint
