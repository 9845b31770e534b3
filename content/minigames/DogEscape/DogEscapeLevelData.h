#pragma once
// A DogEscape track as its level file describes it (levels/*.json): the
// obstacles along z with their size and whether they knock the thief over
// them, the tutorial points, the pick-ups, the finish, and the taps of the
// scripted solution (thief z at which a finger taps; two close taps are a
// double jump). Files are read through the JSON validator: every error
// names the file, the path and the reason, and a bad file loads no track.
#include "minigames/DogEscape/TutorialPointController.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace heist::content::dogescape {

enum class ObstacleKind { Crate, Barrel, Hurdle, Wall };

struct ObstaclePlan {
    ObstacleKind Kind = ObstacleKind::Crate;
    float Z = 0; // front face
    float Height = 5;
    float Depth = 4;
    float Width = 10;
    bool KnockBack = false;
};

struct TutorialPlan {
    MiniGame::DogEscape_Minigame::DogEscape_Minigame_Scripts::TutorialPointController::TutorialType Type{};
    float From = 0;
    float To = 0;
};

struct CollectiblePlan {
    float Z = 0;
    float Y = 0;
};

struct TrackPlan {
    std::string Name;
    int Theme = 0;
    float Length = 600;
    std::vector<ObstaclePlan> Obstacles;
    std::vector<TutorialPlan> Tutorials;
    std::vector<CollectiblePlan> Collectibles;
    std::vector<float> Taps;
};

struct TrackParseResult {
    std::optional<TrackPlan> Track;
    std::vector<std::string> Errors;
    bool Ok() const { return Track.has_value(); }
};

TrackParseResult ParseTrack(std::string_view text, std::string_view source);
TrackParseResult LoadTrackFile(const std::string& path);

// The level files in play order, relative to the content folder.
const std::vector<std::string>& TrackFiles();
// The tracks that loaded (a bad file is logged and left out).
const std::vector<TrackPlan>& Tracks();

} // namespace heist::content::dogescape
