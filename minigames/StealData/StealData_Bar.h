#pragma once
// The download. While filling, the seconds held add up and CurrentValue is
// the whole units among them, never more than the unit count: each unit
// passed shows its bar (or collects its diamond) with a soft knock, and
// reaching the count completes the thief's download.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "minigames/StealData/StealDataVariant.h"

#include <vector>

class StealData_Thief;
class StealDataVesk_Diamond;

class StealData_Bar : public engine::Component {
public:
    StealData_Bar() : StealData_Bar(StealDataVariant::DataBar()) {}

    void Init(StealData_Thief* thief) { _thief = thief; }
    void Fill();
    void StopFilling();
    int CurrentValue() const { return _currentValue; }
    void SetCurrentValue(int value);
    // The units of this download: bars, or diamonds.
    int UnitCount() const;
    bool IsFilling() const { return _isFilling; }
    bool IsFinished() const { return _gameFinished; }
    float Downloaded() const { return _countDown; }

    void Update() override;

    // ---- Template data ----
    float _durationForOneUnit = 0.6f;
    std::vector<engine::Ref<engine::GameObject>> _fillingBars;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::GameObject> _transferringText;
    // The diamond set's.
    std::vector<engine::Ref<StealDataVesk_Diamond>> _diamonds;
    engine::Ref<engine::Transform> _collectPoint;

    engine::Ref<StealData_Thief> _thief;

protected:
    explicit StealData_Bar(const StealDataVariant& variant) : _variant(variant) {}

private:
    void ShowUnit(int index);

    const StealDataVariant& _variant;
    float _countDown = 0;
    bool _gameFinished = false;
    int _currentValue = 0;
    bool _isFilling = false;
};
