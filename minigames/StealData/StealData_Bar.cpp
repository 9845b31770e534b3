/*
 * Turns the time held into whole units. Fill and StopFilling only open and close the gate; while
 * it is open, Update adds up the time and SetCurrentValue shows the units passed. The last unit
 * latches _gameFinished and notifies the thief. The variant decides whether units are bars or
 * diamonds and whether an animator and a text go along.
 */
#include "minigames/StealData/StealData_Bar.h"

#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "game/Haptics/VibrationManager.h"
#include "minigames/StealData/StealDataVesk_Diamond.h"
#include "minigames/StealData/StealData_Thief.h"

#include <algorithm>
#include <cmath>

int StealData_Bar::UnitCount() const {
    return int(_variant.HasBarAnimator ? _fillingBars.size() : _diamonds.size());
}

void StealData_Bar::Fill() {
    // Repeated calls are ignored, so the "Fill" trigger is set once for each hold.
    if (_isFilling) return;
    _isFilling = true;
    if (!_variant.HasBarAnimator) return;
    if (auto* text = _transferringText.Get()) text->SetActive(true);
    if (auto* a = _animator.Get()) a->SetTrigger("Fill");
}

void StealData_Bar::StopFilling() {
    if (!_isFilling) return;
    _isFilling = false;
    // With 0.6 s units, letting go at 1.5 s with 2 units shown goes back to 1.2 s and loses 0.3 s.
    // The data set skips this and resumes from 1.5 s.
    if (_variant.StopLosesUnitUnderWay) _countDown = _durationForOneUnit * float(_currentValue);
    if (!_variant.HasBarAnimator) return;
    if (auto* text = _transferringText.Get()) text->SetActive(false);
    if (auto* a = _animator.Get()) a->SetTrigger("Stop");
}

void StealData_Bar::Update() {
    if (!_isFilling || _gameFinished) return;
    auto* thief = _thief.Get();
    if (thief && thief->IsGameFinished()) return;
    // Guards the division below. The time isn't advanced either, and the error is logged on each
    // frame the hold lasts.
    if (_durationForOneUnit <= 0) {
        engine::Log::Error("{0}: a unit takes {1} s; the download cannot advance", _variant.Name,
                           _durationForOneUnit);
        return;
    }
    _countDown += engine::Time::DeltaTime();
    SetCurrentValue(int(std::floor(_countDown / _durationForOneUnit)));
}

void StealData_Bar::ShowUnit(int index) {
    if (_variant.HasBarAnimator) {
        if (size_t(index) < _fillingBars.size())
            if (auto* bar = _fillingBars[size_t(index)].Get()) bar->SetActive(true);
    } else if (size_t(index) < _diamonds.size()) {
        if (auto* diamond = _diamonds[size_t(index)].Get()) diamond->Collect(_collectPoint.Get());
    }
}

void StealData_Bar::SetCurrentValue(int value) {
    int count = UnitCount();
    // A long frame may pass several units at once: stop at the count, show each one passed.
    value = std::clamp(value, 0, count);
    // Update calls this every frame, so an unchanged value must leave here or the knock would
    // repeat each frame. With no units the value stays 0 and the download never completes.
    if (value == _currentValue || _gameFinished) return;
    // Going from 1 to 3 in one frame shows units 1 and 2, with a single knock for both.
    for (int i = _currentValue; i < value; ++i)
        ShowUnit(i);
    Managers::VibrationManager::Vibrate(engine::HapticPattern::SoftImpact);
    _currentValue = value;
    if (_currentValue < count) return;
    // Latched before the thief is told, so a call that comes back in from DownloadCompleted
    // changes nothing more.
    _gameFinished = true;
    if (auto* thief = _thief.Get()) thief->DownloadCompleted();
    if (_variant.HasBarAnimator)
        if (auto* a = _animator.Get()) a->SetTrigger("Win");
}
