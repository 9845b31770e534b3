#pragma once
// The thief in the vent. A press lowers him to the desk in 0.5 s and, on
// arrival, starts the download (or gets him caught at once if the owner
// already looks); a release pulls him back up and stops it.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/AnimationCurve.h"
#include "minigames/StealData/StealDataVariant.h"

#include <cstdint>

class StealData_Bar;
class StealData_InputController;
class StealData_Level;

class StealData_Thief : public engine::Component {
public:
    StealData_Thief() : StealData_Thief(StealDataVariant::DataBar()) {}

    engine::Event<> ThiefWin;
    engine::Event<> ThiefBusted;

    void Init(StealData_Level* level);
    void DeInit();
    void OnTapping();
    void Released();
    void StartDownMovement();
    void StartUpMovement();
    void CancelTweens();
    void DownloadCompleted();
    void OnThiefCaught();
    engine::Animator* GetAnimator() const { return _animator.Get(); }

    bool IsGameFinished() const { return gameFinished; }
    bool IsMoving() const { return _downTween != 0 || _upTween != 0; }

    // ---- Template data ----
    engine::Ref<StealData_Bar> _bar;
    engine::Ref<StealData_InputController> _input;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::Transform> _upTransform;
    engine::Ref<engine::Transform> _downTransform;
    engine::AnimationCurve _moveCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    engine::Ref<engine::Transform> _movement;

protected:
    explicit StealData_Thief(const StealDataVariant& variant) : _variant(variant) {}

private:
    void Arrived();
    void Win();

    const StealDataVariant& _variant;
    bool gameFinished = false;
    engine::Ref<StealData_Level> _currentLevel;
    std::uint64_t _downTween = 0;
    std::uint64_t _upTween = 0;
};
