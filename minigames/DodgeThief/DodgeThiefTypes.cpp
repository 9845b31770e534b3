/*
 * Makes the minigame's component types known to the engine's registry under dotted names, along
 * with the methods that are to be found by name. RegisterDodgeThiefTypes does it all in one call
 * and can be called again without effect. A new component of this minigame needs its own line here
 * to be found the same way.
 */
#include "minigames/DodgeThief/DodgeThiefTypes.h"

#include "engine/core/TypeRegistry.h"
#include "minigames/DodgeThief/DodgeThiefBodyLaserChecker.h"
#include "minigames/DodgeThief/DodgeThiefBodyPartBehaviour.h"
#include "minigames/DodgeThief/DodgeThiefCameraBehaviour.h"
#include "minigames/DodgeThief/DodgeThiefLandTrigger.h"
#include "minigames/DodgeThief/DodgeThiefLaserBehaviour.h"
#include "minigames/DodgeThief/DodgeThiefLaserContactChecker.h"
#include "minigames/DodgeThief/DodgeThiefLevelManager.h"
#include "minigames/DodgeThief/DodgeThiefMinigameManager.h"
#include "minigames/DodgeThief/DodgeThiefTapInputListener.h"
#include "minigames/DodgeThief/InverseKinematicControl.h"
#include "minigames/DodgeThief/LaserObstacleBehaviour.h"
#include "minigames/DodgeThief/ThiefBodyController.h"

#include <string>

namespace MiniGame::DodgeThief_Minigame::DodgeThief_Scripts {

namespace {
constexpr const char* Prefix = "MiniGame.DodgeThief_Minigame.DodgeThief_Scripts.";
// Named("LaserObstacleBehaviour") gives
// "MiniGame.DodgeThief_Minigame.DodgeThief_Scripts.LaserObstacleBehaviour", with dots where C++
// has double colons.
std::string Named(const char* type) {
    return std::string(Prefix) + type;
}
} // namespace

void RegisterDodgeThiefTypes() {
    using engine::TypeRegistry;
    // The first type registered stands for the whole set: once it is found, nothing below runs.
    // Its registration therefore has to stay under the same name as this test.
    if (TypeRegistry::FindType(Named("DodgeThiefMinigameManager"))) return;
    // The one registration here that declares a base type.
    TypeRegistry::Register<DodgeThiefMinigameManager>(Named("DodgeThiefMinigameManager"))
        .Base<GameMechBehaviours::MiniGames::MiniGameManager>();
    TypeRegistry::Register<DodgeThiefLevelManager>(Named("DodgeThiefLevelManager"));
    TypeRegistry::Register<DodgeThiefTapInputListener>(Named("DodgeThiefTapInputListener"));
    // The strings are the names the rig's animation events call. The compiler checks the method
    // pointers but not the strings, so a renamed method needs its string kept as the animations
    // have it.
    TypeRegistry::Register<DodgeThiefCameraBehaviour>(Named("DodgeThiefCameraBehaviour"))
        .Method("StartGame", &DodgeThiefCameraBehaviour::StartGame)
        .Method("DeactivateAnimator", &DodgeThiefCameraBehaviour::DeactivateAnimator);
    // These six are bound by string too, so the same care applies when renaming them.
    TypeRegistry::Register<ThiefBodyController>(Named("ThiefBodyController"))
        .Method("Running", &ThiefBodyController::Running)
        .Method("Run", &ThiefBodyController::Run)
        .Method("ActivateIKFromAnim", &ThiefBodyController::ActivateIKFromAnim)
        .Method("DeactivateIK", &ThiefBodyController::DeactivateIK)
        .Method("OnVictory", &ThiefBodyController::OnVictory)
        .Method("ShowRewarded", &ThiefBodyController::ShowRewarded);
    // The remaining types are registered by name alone, with no methods to look up.
    TypeRegistry::Register<LaserObstacleBehaviour>(Named("LaserObstacleBehaviour"));
    TypeRegistry::Register<DodgeThiefLaserBehaviour>(Named("DodgeThiefLaserBehaviour"));
    TypeRegistry::Register<DodgeThiefLandTrigger>(Named("DodgeThiefLandTrigger"));
    TypeRegistry::Register<DodgeThiefBodyPartBehaviour>(Named("DodgeThiefBodyPartBehaviour"));
    TypeRegistry::Register<DodgeThiefBodyLaserChecker>(Named("DodgeThiefBodyLaserChecker"));
    TypeRegistry::Register<DodgeThiefLaserContactChecker>(Named("DodgeThiefLaserContactChecker"));
    TypeRegistry::Register<InverseKinematicControl>(Named("InverseKinematicControl"));
}

} // namespace MiniGame::DodgeThief_Minigame::DodgeThief_Scripts
