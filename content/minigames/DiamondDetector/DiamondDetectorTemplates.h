#pragma once
// The detector minigames' templates from primitives and their level data:
// "MiniGame.DiamondDetector" (a table seen from above: the gems come one by
// one to the middle, the press on the left, the vault on the right, the
// meter board behind) and "MiniGame.Krovax" (the variant's wall of pieces,
// scanned in the vertical plane). Both: the detector with its disc head,
// nine bars (three red, three yellow, three green), the fake and real
// lamps, the two labelled 3D buttons and a background collider behind them
// that takes the finger.
#include "content/minigames/DiamondDetector/DiamondDetectorLevelData.h"
#include "engine/core/Template.h"

namespace heist::content::diamonddetector {

inline constexpr const char* DiamondDetectorTemplateName = "MiniGame.DiamondDetector";
inline constexpr const char* KrovaxTemplateName = "MiniGame.Krovax";
// Gems waiting their turn stand this far left of the middle, out of sight.
inline constexpr float WaitingX = -1.9f;

engine::Template MakeDiamondDetectorTemplate(const std::vector<LevelPlan>& levels);
engine::Template MakeKrovaxTemplate(const std::vector<LevelPlan>& levels);

} // namespace heist::content::diamonddetector
