#pragma once
// A pick stage: three cards, one of them the print just dusted. Its cards
// take taps only between StartStage and EndStage; 1.5 s after the right
// card has gone, the gameplay moves on.
#include "engine/core/Ref.h"
#include "minigames/FingerPrint/FingerPrint_PickCell.h"
#include "minigames/FingerPrint/FingerPrint_Stage.h"

#include <vector>

class FingerPrint_PickStage : public FingerPrint_Stage {
public:
    static constexpr float NextStageDelaySeconds = 1.5f;
    static constexpr int CellCount = 3;

    void Gameplay(FingerPrint_Gameplay* gameplay) override;
    void StartStage() override;
    void EndStage() override;
    void CorrectCellTap();
    bool IsRunning() const { return _running; }

    // ---- Template data ----
    std::vector<engine::Ref<FingerPrint_PickCell>> _cells;

private:
    void OpenCells(bool open);

    engine::Ref<FingerPrint_Gameplay> _gameplay;
    bool _running = false;
};
