#pragma once
// Registers the minigame framework's components under their full names, with
// the methods that animation events and data-bound events call by name:
// "OnAnimEvent", "OnAnimEventWithFloat" and "OnAnimEventNonParam" of
// "Utilities.AnimEventTriggerDetector", "Init" of the finish checker, the
// haptic entry points of "Utilities.VibrationTriggerWithEvent" and
// "Vibrate" of the shared advanced-pattern vibrator. Idempotent.
namespace heist::game {

void RegisterFrameworkTypes();

} // namespace heist::game
