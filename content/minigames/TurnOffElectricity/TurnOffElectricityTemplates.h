#pragma once
// TurnOffElectricity's template ("MiniGame.TurnOffElectricity"): the room
// with the fuse box and its three cables, the thief, the tablet two metres in
// front of the tablet view, the camera and the two animators of the intro
// and outro. Built from primitives and drawn sprites; the level index is not
// used, so there is one level.
#include "engine/core/Template.h"
#include "engine/math/Vector3.h"

namespace heist::content::turnoffelectricity {

inline constexpr const char* MiniGameTemplateName = "MiniGame.TurnOffElectricity";
inline constexpr int LevelCount = 1;
// Where the tablet stands in front of the tablet view, and how wide it is.
inline constexpr float TabletDistance = 2.0f;
inline constexpr float TabletWidth = 1.0f;
inline constexpr float TabletHeight = 1.36f;
// The camera's pose when the intro begins (it glides and turns to the tablet view).
inline constexpr engine::Vector3 IntroCameraPosition{3.6f, 2.1f, -11.2f};
// Turned towards the door the thief comes in by.
inline constexpr engine::Vector3 IntroCameraEuler{8.0f, -8.0f, 0.0f};

engine::Template MakeMiniGameTemplate();

} // namespace heist::content::turnoffelectricity
