#pragma once
// A lock as data (levels/<Kind>.json), checked at load through
// engine::JsonValidator: every error names the file, the path and the reason,
// and a bad file fails its load, never the game.
//
//   {"name": "Front door",
//    "pick": {"start": -0.6, "step": 0.005, "min": -1, "max": 1},
//    "shearLine": 3.0,
//    "pins": [{"at": -0.9, "length": 0.55}, ...]}
//
// pick.start is the pick model's coordinate on its travel axis when the
// picking starts; step the travel per pixel of drag; min and max its limits.
// A pin stands under the pick at "at" (x on the door lock, y on the window
// latch); it is set when its far end reaches the shear line, so its length
// is what makes its sweet point.
#include <optional>
#include <string>
#include <vector>

namespace heist::content::lockpick {

struct PinPlan {
    float At = 0;
    float Length = 0.5f;
};

struct LockPlan {
    std::string Name;
    float PickStart = 0;
    float Step = 0.005f;
    float Min = -1;
    float Max = 1;
    float ShearLine = 0;
    std::vector<PinPlan> Pins;
};

struct LockLoad {
    std::optional<LockPlan> Lock;
    std::vector<std::string> Errors;
    bool Ok() const { return Lock.has_value(); }
};

inline constexpr float MinPinLength = 0.2f;
inline constexpr float MaxPinLength = 1.2f;

LockLoad ReadLockText(const std::string& text, const std::string& source);
LockLoad LoadLockFile(const std::string& path);

} // namespace heist::content::lockpick
