/*
 * Deals a level's prints to the pick cells and runs the play from the first paint stage to the
 * end. Init chooses the level, checks the prints and the template, and only then wires the brush,
 * deals and enters PaintStage1. From there the stages drive it: each calls NextStage when passed,
 * and SetCurrentStage closes the old stage and opens the new one. The deal takes prints out of
 * _prints as it goes, and _dealt keeps a copy of what each cell received.
 */
#include "minigames/FingerPrint/FingerPrint_Gameplay.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "game/Utilities/Extensions.h"
#include "minigames/FingerPrint/FingerPrint_Brush.h"
#include "minigames/FingerPrint/FingerPrint_MiniGameManager.h"
#include "minigames/FingerPrint/FingerPrint_PaintStage.h"
#include "minigames/FingerPrint/FingerPrint_PickStage.h"

#include <map>

// Compares how many prints of each type the level wants with how many there are, and collects
// every mismatch so that one run reports them all.
std::vector<std::string> FingerPrint_Gameplay::CheckDeal(const FingerPrint_Level& level,
                                                         const std::vector<FingerPrint_Print>& prints) {
    std::vector<std::string> errors;
    std::string name = level.Name.empty() ? std::string("(unnamed)") : level.Name;
    // Returns at once because the counting below reads one _stages entry per phase.
    if (int(level._stages.size()) < PhaseCount) {
        errors.push_back("FingerPrint: level " + name + " names " + std::to_string(level._stages.size()) +
                         " print types; it needs one for each of its 2 phases");
        return errors;
    }
    // Checks the whole list, since any print may be drawn for a cell. A print lacking both assets
    // is reported once, for its texture.
    for (const auto& print : prints)
        if (!print.UV || !print._sprite)
            errors.push_back("FingerPrint: level " + name + ": print " + print.Name + " of type " +
                             std::string(PrintTypeName(print.Type)) + " has no " +
                             (print.UV ? "sprite" : "texture"));
    // A level may want one type twice: stages A and A give wanted[A] = 2, and the prints must then
    // hold exactly two of A.
    std::map<PrintTypes, int> wanted, held;
    for (int r = 0; r < PhaseCount; ++r)
        ++wanted[level._stages[size_t(r)]];
    for (const auto& print : prints)
        ++held[print.Type];
    // Counts prints, not types: three prints of one unwanted type add 3.
    int others = 0;
    for (const auto& [type, count] : held)
        if (!wanted.count(type)) others += count;
    for (const auto& [type, count] : wanted) {
        int have = held.count(type) ? held[type] : 0;
        std::string typeName(PrintTypeName(type));
        if (have < count)
            errors.push_back("FingerPrint: level " + name + " wants print type " + typeName + " " +
                             std::to_string(count) + " time(s) but the prints hold " + std::to_string(have));
        else if (have > count)
            errors.push_back("FingerPrint: level " + name + " wants print type " + typeName + " " +
                             std::to_string(count) + " time(s) but the prints hold " + std::to_string(have) +
                             "; a wrong cell would show the right type");
    }
    // Two phases of two wrong cells need 4 unwanted prints. Three would leave the last draw of the
    // deal with nothing to take.
    int needed = PhaseCount * WrongCellsPerPhase;
    if (others < needed)
        errors.push_back("FingerPrint: level " + name + " needs " + std::to_string(needed) +
                         " prints of types it does not want for the wrong cells; the prints hold " +
                         std::to_string(others));
    return errors;
}

FingerPrint_PaintStage* FingerPrint_Gameplay::PaintStage(int phase) const {
    return phase >= 0 && phase < int(_paintStages.size()) ? _paintStages[size_t(phase)].Get() : nullptr;
}

FingerPrint_PickStage* FingerPrint_Gameplay::PickStage(int phase) const {
    return phase >= 0 && phase < int(_pickingStages.size()) ? _pickingStages[size_t(phase)].Get() : nullptr;
}

// The pointer leads into _dealt, so it holds only until the next deal refills that table.
const FingerPrint_Print* FingerPrint_Gameplay::DealtPrint(int phase, int cell) const {
    if (phase < 0 || phase >= int(_dealt.size()) || cell < 0 || cell >= int(_dealt[size_t(phase)].size()))
        return nullptr;
    return &_dealt[size_t(phase)][size_t(cell)];
}

void FingerPrint_Gameplay::Init(int levelIndex) {
    if (_levels.empty()) {
        engine::Log::Error(NoLevelsError);
        return;
    }
    // The remainder of a negative number is negative in C++, hence the added count: with 3 levels,
    // index -1 gives -1, then 2, and index 4 gives 1.
    int count = int(_levels.size());
    _currentIndex = ((levelIndex % count) + count) % count;
    _currentLevel = _levels[size_t(_currentIndex)];
    auto errors = CheckDeal(_currentLevel, _prints);
    if (int(_paintStages.size()) < PhaseCount || int(_pickingStages.size()) < PhaseCount)
        errors.push_back("FingerPrint: the template needs two paint stages and two pick stages");
    // InitStages uses the pick stages and their three cells without checking again, so a null
    // stage or a short cell list has to stop here.
    for (auto& stage : _pickingStages)
        if (!stage || int(stage->_cells.size()) < FingerPrint_PickStage::CellCount)
            errors.push_back("FingerPrint: a pick stage needs three cells");
    if (!errors.empty()) {
        for (auto& e : errors)
            engine::Log::Error("{0}", e);
        return;
    }
    InitBrush();
    InitStages();
    if (auto* manager = FingerPrint_MiniGameManager::Instance()) _levelCanvas = manager->MiniGameCanvas();
}

void FingerPrint_Gameplay::InitBrush() {
    auto* brush = _brush.Get();
    if (!brush) return;
    if (auto* input = brush->_input.Get()) {
        input->OnSelected.Attach(brush, &FingerPrint_Brush::Selected);
        input->OnRelease.Attach(brush, &FingerPrint_Brush::Released);
        input->OnDragging.Attach(brush, &FingerPrint_Brush::Dragging);
    }
    // Gives the brush a target at its own position before the first paint stage starts moving it.
    brush->ResetTarget();
}

// Works in two passes. Both right prints leave _prints before any wrong cell is filled, so phase 1
// cannot draw the right print of phase 2 as a wrong one.
void FingerPrint_Gameplay::InitStages() {
    _correctPrints.clear();
    _correctPrints.reserve(PhaseCount);
    for (int r = 0; r < PhaseCount; ++r) {
        PrintTypes wanted = _currentLevel._stages[size_t(r)];
        for (auto it = _prints.begin(); it != _prints.end(); ++it)
            if (it->Type == wanted) {
                _correctPrints.push_back(*it);
                // The erase invalidates the iterator, so the copy is made before it and the loop
                // is left straight after.
                _prints.erase(it);
                break;
            }
        auto* pick = PickStage(r);
        for (auto& cell : pick->_cells)
            if (auto* c = cell.Get()) c->CorrectCellTap.Attach(pick, &FingerPrint_PickStage::CorrectCellTap);
    }
    _dealt.assign(PhaseCount, std::vector<FingerPrint_Print>(FingerPrint_PickStage::CellCount));
    for (int r = 0; r < PhaseCount; ++r) {
        // Refilled for each phase: one draw places the right print and two more place the wrong
        // ones, relying on the helper not to give a place twice.
        _cells = {0, 1, 2};
        auto* pick = PickStage(r);
        auto* paint = PaintStage(r);
        _currentPrint = _correctPrints[size_t(r)];
        int correctCell = Utilities::Extensions::PickRandomNoRepeat(_cells, _tempList);
        if (auto* cell = pick->_cells[size_t(correctCell)].Get()) cell->InitCell(_currentPrint._sprite, true);
        _dealt[size_t(r)][size_t(correctCell)] = _currentPrint;
        if (paint) {
            paint->Gameplay(this);
            paint->SetPrint(_currentPrint);
        }
        pick->Gameplay(this);
        for (int w = 0; w < WrongCellsPerPhase; ++w) {
            int at = Utilities::Extensions::PickRandomNoRepeat(_cells, _tempList);
            // The index is used directly, so the range must exclude its upper end. CheckDeal
            // guarantees at least 4 prints here at the first draw and 1 at the last.
            int index = engine::Random::Range(0, int(_prints.size()));
            FingerPrint_Print wrong = _prints[size_t(index)];
            _prints.erase(_prints.begin() + index);
            if (auto* cell = pick->_cells[size_t(at)].Get()) cell->InitCell(wrong._sprite, false);
            _dealt[size_t(r)][size_t(at)] = wrong;
        }
    }
    // Comes last, because the stage starts running at once and needs its print and gameplay set.
    SetCurrentStage(Stages::PaintStage1);
}

void FingerPrint_Gameplay::EnableCanvas(bool enabled) {
    if (auto* canvas = _levelCanvas.Get()) canvas->SetEnabled(enabled);
}

// Relies on the Stages values being consecutive: PaintStage1 (1) leads to PickStage1 (2). Ignoring
// Default keeps a play whose deal was rejected from starting.
void FingerPrint_Gameplay::NextStage() {
    if (_currentStage == Stages::End || _currentStage == Stages::Default) return;
    SetCurrentStage(Stages(int(_currentStage) + 1));
}

// Each case ends only the stage just before it in the order, so jumping ahead would leave an
// earlier stage running.
void FingerPrint_Gameplay::SetCurrentStage(Stages stage) {
    _currentStage = stage;
    auto* brush = _brush.Get();
    switch (stage) {
    case Stages::Default:
        return;
    case Stages::PaintStage1:
        EnableCanvas(true);
        if (auto* paint = PaintStage(0)) paint->StartStage();
        if (brush) brush->StartBrush();
        return;
    case Stages::PickStage1:
        EnableCanvas(false);
        if (brush) brush->EndBrush();
        if (auto* paint = PaintStage(0)) paint->EndStage();
        if (auto* pick = PickStage(0)) pick->StartStage();
        return;
    case Stages::PaintStage2:
        // One brush serves both phases, so it moves under the second container before it is
        // started again.
        if (auto* animator = _miniGameAnimator.Get()) animator->SetTrigger("NextStage");
        if (brush) {
            if (auto* container = _brushSecondContainer.Get()) brush->GetTransform()->SetParent(container);
            brush->GetTransform()->SetPosition(engine::Vector3::Zero());
            brush->StartBrush();
        }
        EnableCanvas(true);
        if (auto* pick = PickStage(0)) pick->EndStage();
        if (auto* paint = PaintStage(1)) paint->StartStage();
        return;
    case Stages::PickStage2:
        EnableCanvas(false);
        if (brush) brush->EndBrush();
        if (auto* paint = PaintStage(1)) paint->EndStage();
        if (auto* pick = PickStage(1)) pick->StartStage();
        return;
    case Stages::End:
        if (auto* pick = PickStage(1)) pick->EndStage();
        // PickStage2 has already ended the brush; here its whole object goes.
        if (brush) brush->GetGameObject()->SetActive(false);
        GameEnd();
        return;
    }
}

// Without a manager the end animation still plays, but nothing scores or finishes the minigame.
void FingerPrint_Gameplay::GameEnd() {
    if (auto* animator = _miniGameAnimator.Get()) animator->SetTrigger("End");
    if (auto* manager = FingerPrint_MiniGameManager::Instance()) manager->FinishGame();
}
