/*
 * Enters the minigame's components into the type registry under dotted full names, with a base
 * type and callable methods where these are given. Named builds each key from one shared prefix.
 * The shared components come first and the variant's follow, naming them as bases. One lookup at
 * the top guards the whole list, so a repeated call registers nothing.
 */
#include "minigames/DiamondDetector/DiamondDetectorTypes.h"

#include "engine/core/TypeRegistry.h"
#include "minigames/DiamondDetector/ColorBar.h"
#include "minigames/DiamondDetector/DecisionButton.h"
#include "minigames/DiamondDetector/DetectableObject.h"
#include "minigames/DiamondDetector/DetectorTrigger.h"
#include "minigames/DiamondDetector/DiamondDetectorBehaviour.h"
#include "minigames/DiamondDetector/DiamondDetectorController.h"
#include "minigames/DiamondDetector/DiamondDetectorInputManager.h"
#include "minigames/DiamondDetector/DiamondDetectorLevelController.h"
#include "minigames/DiamondDetector/DiamondDetectorMinigameManager.h"
#include "minigames/DiamondDetector/Krovax/DiamondCrushMachine.h"
#include "minigames/DiamondDetector/Krovax/KrovaxDetectorController.h"
#include "minigames/DiamondDetector/Krovax/KrovaxLevelController.h"
#include "minigames/DiamondDetector/Krovax/KrovaxMinigameManager.h"
#include "minigames/DiamondDetector/Krovax/RealFakeButton.h"
#include "minigames/DiamondDetector/PressMachine.h"
#include "minigames/DiamondDetector/VaultBox.h"

#include <string>

namespace MiniGame::DiamondDetector_Minigame::DiamondDetector_Scripts {

namespace {
// Plain concatenation, so a nested namespace goes into the argument:
// Named("_Krovax_Scripts.RealFakeButton") ends in
// "DiamondDetector_Scripts._Krovax_Scripts.RealFakeButton". The names are typed by hand with dots,
// so renaming a C++ class does not change its key; the string has to be edited too.
std::string Named(const char* type) {
    return std::string("MiniGame.DiamondDetector_Minigame.DiamondDetector_Scripts.") + type;
}
} // namespace

void RegisterDiamondDetectorTypes() {
    using engine::TypeRegistry;
    namespace K = _Krovax_Scripts;
    // One name stands for the whole set. It is also the first one registered below, so if it is
    // found, this function has already been entered and the rest is skipped as well.
    if (TypeRegistry::FindType(Named("DiamondDetectorMinigameManager"))) return;
    // The method strings are separate from the member pointers. Renaming a C++ method breaks the
    // build at the pointer, but the string that callers look up stays as it is until someone
    // changes it.
    TypeRegistry::Register<DiamondDetectorMinigameManager>(Named("DiamondDetectorMinigameManager"))
        .Base<GameMechBehaviours::MiniGames::MiniGameManager>()
        .Method("FinishGame", &DiamondDetectorMinigameManager::FinishGame)
        .Method("Score", &DiamondDetectorMinigameManager::Score);
    // No base is declared for this and the other entries without a Base call, even where the C++
    // class derives from engine::Component.
    TypeRegistry::Register<DiamondDetectorLevelController>(Named("DiamondDetectorLevelController"));
    TypeRegistry::Register<DecisionButton>(Named("DecisionButton"));
    TypeRegistry::Register<PressMachine>(Named("PressMachine"));
    TypeRegistry::Register<VaultBox>(Named("VaultBox"));
    TypeRegistry::Register<DiamondDetectorInputManager>(Named("DiamondDetectorInputManager"))
        .Base<PlayerInputBase>();
    TypeRegistry::Register<DiamondDetectorController>(Named("DiamondDetectorController"));
    TypeRegistry::Register<DiamondDetectorBehaviour>(Named("DiamondDetectorBehaviour"));
    TypeRegistry::Register<ColorBar>(Named("ColorBar"));
    TypeRegistry::Register<DetectorTrigger>(Named("DetectorTrigger"));
    TypeRegistry::Register<DetectableObject>(Named("DetectableObject"));

    // Only the methods the variant adds are listed; FinishGame and Score are entered on the base
    // type above. SetKrovaxAnimator is the one registered method that takes an argument, the
    // trigger's name.
    TypeRegistry::Register<K::KrovaxMinigameManager>(Named("_Krovax_Scripts.KrovaxMinigameManager"))
        .Base<DiamondDetectorMinigameManager>()
        .Method("StartAnimator", &K::KrovaxMinigameManager::StartAnimator)
        .Method("StopAnimator", &K::KrovaxMinigameManager::StopAnimator)
        .Method("SetKrovaxAnimator", &K::KrovaxMinigameManager::SetKrovaxAnimator);
    // Each Base named for the variant's types has to match the C++ parent, so a change of
    // inheritance in a header needs the same change here.
    TypeRegistry::Register<K::KrovaxLevelController>(Named("_Krovax_Scripts.KrovaxLevelController"))
        .Base<DiamondDetectorLevelController>();
    TypeRegistry::Register<K::RealFakeButton>(Named("_Krovax_Scripts.RealFakeButton")).Base<DecisionButton>();
    TypeRegistry::Register<K::DiamondCrushMachine>(Named("_Krovax_Scripts.DiamondCrushMachine"))
        .Base<PressMachine>();
    TypeRegistry::Register<K::KrovaxDetectorController>(Named("_Krovax_Scripts.KrovaxDetectorController"))
        .Base<DiamondDetectorController>();
}

} // namespace MiniGame::DiamondDetector_Minigame::DiamondDetector_Scripts
