/*
 * Enters the game's input, haptics, relay and screen-fitting classes in the engine's type registry
 * under string names, some with a base class or methods that are named too. It runs as one pass
 * behind a guard, so calling it again does nothing. The strings are written by hand and use dots
 * where C++ has "::"; renaming a class or method leaves them unchanged, and whatever looks a type
 * up by name depends on that spelling.
 */
#include "game/FrameworkTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/Haptics/AHAPVibrator.h"
#include "game/Haptics/VibrationTriggerWithEvent.h"
#include "game/Haptics/ViewportScrollHaptics.h"
#include "game/Input/DragInputHandler.h"
#include "game/Input/ExtendedInputEventHandler.h"
#include "game/Input/InputEventHandler.h"
#include "game/Input/PlayerInputBase.h"
#include "game/Relays/AnimEventTriggerDetector.h"
#include "game/Relays/CollisionDetector.h"
#include "game/Relays/FinishPositionChecker.h"
#include "game/ScreenFitting/CameraMovement.h"
#include "game/ScreenFitting/FPSDisplay.h"
#include "game/ScreenFitting/ResolutionOptimizer.h"
#include "game/ScreenFitting/ScreenRatioFixer.h"
#include "game/ScreenFitting/Utilities/FPSDisplay.h"
#include "game/ScreenFitting/Utilities/GameNameGuiDisplay.h"

namespace heist::game {

void RegisterFrameworkTypes() {
    using engine::TypeRegistry;
    // This one type stands for the whole set: if it is found, everything below is skipped. The
    // string must match the one it is registered under further down, or a second call would
    // register all the types again.
    if (TypeRegistry::FindType("Utilities.AnimEventTriggerDetector")) return;

    TypeRegistry::Register<InputEventHandler>("InputEventHandler");
    // InputEventHandler is registered just before this, so the base is already known when the
    // derived type names it. PlayerInputBase and DragInputHandler below keep the same order.
    TypeRegistry::Register<Utilities::ExtendedInputEventHandler>("Utilities.ExtendedInputEventHandler")
        .Base<InputEventHandler>();
    TypeRegistry::Register<PlayerInputBase>("PlayerInputBase");
    TypeRegistry::Register<GameMechBehaviours::GameItems::DragInputHandler>(
        "GameMechBehaviours.GameItems.DragInputHandler")
        .Base<PlayerInputBase>();

    using Vibrator = MiniGame::LitterBox_Minigame::LitterBox_Scripts::AHAPVibrator;
    TypeRegistry::Register<Vibrator>("MiniGame.LitterBox_Minigame.LitterBox_Scripts.AHAPVibrator")
        .Method("Vibrate", &Vibrator::Vibrate);
    TypeRegistry::Register<ViewportScrollHaptics>("ViewportScrollHaptics");
    using Trigger = Utilities::VibrationTriggerWithEvent;
    // The cast fixes which TriggerVibration is meant, the one taking an int; the bare address of
    // an overloaded method would be ambiguous.
    TypeRegistry::Register<Trigger>("Utilities.VibrationTriggerWithEvent")
        .Method("TriggerVibration", static_cast<void (Trigger::*)(int)>(&Trigger::TriggerVibration))
        .Method("TriggerTransientHapticUp", &Trigger::TriggerTransientHapticUp)
        .Method("TriggerTransientHapticDown", &Trigger::TriggerTransientHapticDown);

    using Detector = Utilities::AnimEventTriggerDetector;
    TypeRegistry::Register<Detector>("Utilities.AnimEventTriggerDetector")
        .Method("OnAnimEvent", &Detector::OnAnimEvent)
        .Method("OnAnimEventWithFloat", &Detector::OnAnimEventWithFloat)
        .Method("OnAnimEventNonParam", &Detector::OnAnimEventNonParam);
    TypeRegistry::Register<Utilities::CollisionDetector>("Utilities.CollisionDetector");
    using Checker = GameMechBehaviours::GameItems::FinishPositionChecker;
    TypeRegistry::Register<Checker>("GameMechBehaviours.GameItems.FinishPositionChecker")
        .Method("Init", &Checker::Init)
        .Method("StartCheck", &Checker::StartCheck)
        .Method("FinishCheck", &Checker::FinishCheck);

    TypeRegistry::Register<Utilities::ResolutionOptimizer>("Utilities.ResolutionOptimizer");
    TypeRegistry::Register<ScreenRatioFixer>("ScreenRatioFixer").Method("Run", &ScreenRatioFixer::Run);
    TypeRegistry::Register<CameraMovement>("CameraMovement")
        .Method("ChangeSize", &CameraMovement::ChangeSize);
    TypeRegistry::Register<FPSDisplay>("FPSDisplay")
        .Method("ResetMedianAndAverage", &FPSDisplay::ResetMedianAndAverage);
    // A different class from the global FPSDisplay above, with its own header; only the prefix
    // keeps the two registered names apart.
    TypeRegistry::Register<Utilities::FPSDisplay>("Utilities.FPSDisplay");
    TypeRegistry::Register<Utilities::GameNameGuiDisplay>("Utilities.GameNameGuiDisplay");
}

} // namespace heist::game
