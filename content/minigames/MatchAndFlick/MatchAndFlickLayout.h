#pragma once
// MatchAndFlick's one layout, read from levels/Layout.json through the JSON
// validator: the matches and the hits that win, the aim box (the plane the
// crosshair moves in, where every path ends) and the barrels standing in it.
// A layout is refused when a player could not win it: fewer barrels than
// hits to win, more hits than matches, a barrel the crosshair cannot reach,
// or two barrels in one column (the crates under the higher one would hide
// the lower one).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace heist::content::matchandflick {

inline constexpr const char* LayoutFile = "minigames/MatchAndFlick/levels/Layout.json";
inline constexpr float BarrelRadius = 0.45f;
inline constexpr float BarrelHeight = 1.2f;
// A raised barrel stands on crates this wide; no other barrel may stand within it.
inline constexpr float CrateWidth = 1.1f;

struct BarrelSpot {
    // The barrel's centre in the aim plane.
    float X = 0, Y = 0;
};

struct Layout {
    int Matches = 8;
    int HitsToWin = 4;
    float XMin = -2.8f, XMax = 2.8f, YMin = 0.4f, YMax = 4.6f;
    float Z = 10.0f;
    std::vector<BarrelSpot> Barrels;
};

struct LayoutParseResult {
    std::optional<Layout> Level;
    // "<file>: <path>: <reason>"
    std::vector<std::string> Errors;
    bool Ok() const { return Level.has_value() && Errors.empty(); }
};

LayoutParseResult ParseLayout(std::string_view text, std::string_view source);
LayoutParseResult LoadLayoutFile(const std::string& path);

// The layout file's, loaded once; when it is missing or refused (logged),
// the layout it ships with.
const Layout& TheLayout();
const Layout& ShippedLayout();

} // namespace heist::content::matchandflick
