/*
 * Opens and closes its cards together with the stage, and turns the right card's event into a
 * delayed NextStage.
 */
#include "minigames/FingerPrint/FingerPrint_PickStage.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "minigames/FingerPrint/FingerPrint_Gameplay.h"

void FingerPrint_PickStage::Gameplay(FingerPrint_Gameplay* gameplay) {
    _gameplay = gameplay;
}

void FingerPrint_PickStage::OpenCells(bool open) {
    _running = open;
    for (auto& cell : _cells)
        if (auto* c = cell.Get()) c->SetStageRunning(open);
}

void FingerPrint_PickStage::StartStage() {
    OpenCells(true);
    if (auto* animator = _stageAnimator.Get()) animator->SetTrigger("Start");
}

void FingerPrint_PickStage::EndStage() {
    OpenCells(false);
    if (auto* animator = _stageAnimator.Get()) animator->SetTrigger("End");
}

// Attached to each card's event by the gameplay's deal. The next stage comes about 2.3 s after the
// tap: 0.8 s for the card and 1.5 s here. The callback holds the gameplay, not this stage.
void FingerPrint_PickStage::CorrectCellTap() {
    engine::Ref<FingerPrint_Gameplay> gameplay = _gameplay;
    engine::Tween::DelayedCall(engine::Ref<engine::Object>(GetGameObject()), NextStageDelaySeconds,
                               [gameplay] {
                                   if (auto* g = gameplay.Get()) g->NextStage();
                               });
}
