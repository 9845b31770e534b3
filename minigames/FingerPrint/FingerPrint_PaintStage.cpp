/*
 * Sets up the screen and the counter for one print, then polls the counter in Update until enough
 * is dusted. SetPrint must come before StartStage, or the threshold is still 0 and a single
 * changed texel passes.
 */
#include "minigames/FingerPrint/FingerPrint_PaintStage.h"

#include "minigames/FingerPrint/FingerPrint_Gameplay.h"
#include "minigames/FingerPrint/FingerPrint_Screen.h"

void FingerPrint_PaintStage::Gameplay(FingerPrint_Gameplay* gameplay) {
    _gameplay = gameplay;
}

void FingerPrint_PaintStage::SetPrint(const FingerPrint_Print& print) {
    if (auto* screen = _screen.Get()) screen->InitScreen(print.UV);
    // Only the ridges count: dust on the bare glass shows nothing.
    if (auto* counter = _counter.Get()) counter->Mask = print.UV;
    stageCompletedPaintValue = print._completeThresold;
}

void FingerPrint_PaintStage::Update() {
    if (!_stageRunning) return;
    auto* counter = _counter.Get();
    if (!counter || counter->ChangedCount() <= stageCompletedPaintValue) return;
    // Cleared first, so the stage passes only once.
    _stageRunning = false;
    if (auto* gameplay = _gameplay.Get()) gameplay->NextStage();
    if (auto* screen = _screen.Get()) screen->Reveal();
}
