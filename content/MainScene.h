#pragma once
// The main scene: GameManager and its ten managers, the minigame runner with
// one template per minigame kind, the default sun and the screens the flow
// needs. Registered as MainSceneName.
#include "engine/core/GameObject.h"

class GameManager;

namespace heist::content {

inline constexpr const char* MainSceneName = "Main";

// Builds the scene's objects into the scene being built (the scene loader
// calls it); returns the composition root, which initialises once the scene
// is loaded.
GameManager* BuildMainScene();

} // namespace heist::content
