#pragma once
// The boxing sandbox from primitives: the player's fists before the camera,
// an opponent capsule on a ring with its health on a label, hit sparks, and
// the clips that drive a fist's trigger into the opponent. It belongs to no
// level and has no minigame manager: the harness loads its scene by name.
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "minigames/Prototypes/PunchTheGuy.h"

namespace heist::content::boxing {

// The name `--minigame` takes, and the scene that holds the sandbox.
inline constexpr const char* SandboxName = "Boxing";
inline constexpr const char* SceneName = "Boxing";
inline constexpr const char* Owner = "Boxing";

// Registers the sandbox's scene; idempotent.
void RegisterBoxingSandbox();
// Builds the sandbox under a new root of the active scene.
engine::GameObject* BuildBoxingSandbox();

// The running sandbox's parts; null members when it is not loaded.
struct Sandbox {
    MiniGame::PunchTheGuy_Minigame::PunchTheGuy_Scripts::FightScenarioController* Scenario = nullptr;
    MiniGame::PunchTheGuy_Minigame::PunchTheGuy_Scripts::EnemyBehaviour* Enemy = nullptr;
    MiniGame::PunchTheGuy_Minigame::PunchTheGuy_Scripts::PunchController* Fists = nullptr;
    engine::Camera* Camera = nullptr;
};
Sandbox FindSandbox();

} // namespace heist::content::boxing
