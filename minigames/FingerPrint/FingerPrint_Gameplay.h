#pragma once
// The play: the level of the minigame level index (modulo the list), the
// deal of the prints to the six cards on the seeded random stream, and the
// stage machine (paint, pick, paint, pick, end).
//
// The deal: each phase's right print is the first authored print of the
// kind the level wants; each phase's cards are a shuffle of its three
// places; the four wrong cards take random prints from what is left, each
// shown once. Prints that cannot deal a level (no print of a wanted kind,
// a second one that a wrong card would show, fewer than four to fill the
// wrong cards) are rejected before anything is dealt, with an error naming
// the level and the kind; the play then never starts.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "minigames/FingerPrint/FingerPrint_Level.h"
#include "minigames/FingerPrint/FingerPrint_Print.h"
#include "minigames/FingerPrint/Stages.h"

#include <string>
#include <string_view>
#include <vector>

class FingerPrint_Brush;
class FingerPrint_PaintStage;
class FingerPrint_PickStage;

class FingerPrint_Gameplay : public engine::Component {
public:
    static constexpr int PhaseCount = 2;
    static constexpr int WrongCellsPerPhase = 2;
    static constexpr const char* NoLevelsError =
        "FingerPrint_Gameplay: the level list is empty; nothing to play";

    // Why these prints cannot deal the level; empty when they can.
    static std::vector<std::string> CheckDeal(const FingerPrint_Level& level,
                                              const std::vector<FingerPrint_Print>& prints);

    void Init(int levelIndex);

    Stages CurrentStage() const { return _currentStage; }
    void SetCurrentStage(Stages stage);
    // Enters the stage after the current one (nothing after End).
    void NextStage();

    const FingerPrint_Level& CurrentLevel() const { return _currentLevel; }
    // The level played, an index into _levels.
    int CurrentLevelIndex() const { return _currentIndex; }
    const std::vector<FingerPrint_Print>& CorrectPrints() const { return _correctPrints; }
    // The prints left after the deal.
    const std::vector<FingerPrint_Print>& Prints() const { return _prints; }
    // The print a card was dealt, by phase and card (null before the deal).
    const FingerPrint_Print* DealtPrint(int phase, int cell) const;

    // ---- Template data ----
    std::vector<FingerPrint_Level> _levels;
    std::vector<FingerPrint_Print> _prints;
    std::vector<engine::Ref<FingerPrint_PaintStage>> _paintStages;
    std::vector<engine::Ref<FingerPrint_PickStage>> _pickingStages;
    engine::Ref<engine::ui::Canvas> _levelCanvas;
    engine::Ref<FingerPrint_Brush> _brush;
    engine::Ref<engine::Animator> _miniGameAnimator;
    engine::Ref<engine::Transform> _brushSecondContainer;

private:
    void InitBrush();
    void InitStages();
    void GameEnd();
    void EnableCanvas(bool enabled);
    FingerPrint_PaintStage* PaintStage(int phase) const;
    FingerPrint_PickStage* PickStage(int phase) const;

    FingerPrint_Level _currentLevel;
    FingerPrint_Print _currentPrint;
    std::vector<FingerPrint_Print> _correctPrints;
    Stages _currentStage = Stages::Default;
    int _currentIndex = 0;
    std::vector<int> _tempList;
    std::vector<int> _cells;
    // [phase][cell]
    std::vector<std::vector<FingerPrint_Print>> _dealt;
};
