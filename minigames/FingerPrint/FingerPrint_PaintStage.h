#pragma once
// A paint stage: while it runs, the change counter over its screen counts
// the print's ridge texels dusted; strictly more than the print's threshold
// passes it (the gameplay moves on and the screen reveals the print).
#include "engine/core/Ref.h"
#include "engine/extras/ChangeCounter.h"
#include "minigames/FingerPrint/FingerPrint_Print.h"
#include "minigames/FingerPrint/FingerPrint_Stage.h"

class FingerPrint_Screen;

class FingerPrint_PaintStage : public FingerPrint_Stage {
public:
    void Gameplay(FingerPrint_Gameplay* gameplay) override;
    void StartStage() override { _stageRunning = true; }
    void EndStage() override { _stageRunning = false; }
    void Update() override;

    // The screen shows this print; the stage passes past its threshold.
    void SetPrint(const FingerPrint_Print& print);
    bool IsRunning() const { return _stageRunning; }

    // ---- Template data ----
    engine::Ref<engine::ChangeCounter> _counter;
    engine::Ref<FingerPrint_Screen> _screen;

    int stageCompletedPaintValue = 0;

private:
    engine::Ref<FingerPrint_Gameplay> _gameplay;
    bool _stageRunning = false;
};
