#pragma once
// One card of a pick stage. A tap on the right print plays "Correct", then
// the card tilts back and slides to _animStartPos (0.5 s later, in 0.3 s)
// and raises CorrectCellTap; it takes no second tap. A tap on a wrong one
// plays "Wrong" and locks the card for 1 s. A card takes taps only while
// its own pick stage runs, so a tap that slips through during a paint stage
// cannot skip one.
#include "engine/anim/Animator.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Input/PlayerInputBase.h"

#include <memory>

class FingerPrint_PickCell : public PlayerInputBase {
public:
    static constexpr float MoveDelaySeconds = 0.5f;
    static constexpr float MoveSeconds = 0.3f;
    static constexpr float WrongLockSeconds = 1.0f;

    void InitCell(const std::shared_ptr<engine::Sprite>& sprite, bool correct);
    // Its pick stage started (true) or ended.
    void SetStageRunning(bool running) { _stageRunning = running; }
    bool TapAvailable() const { return _tapAvailable && _stageRunning; }

    engine::Event<> CorrectCellTap;

    // ---- Template data ----
    engine::Ref<engine::Animator> _cellAnimator;
    engine::Ref<engine::SpriteRenderer> _print;
    engine::Ref<engine::Transform> _moveParent;
    engine::Vector3 _animStartPos{0.0f, -0.075f, 4.966f};

    bool isCorrect = false;

protected:
    void OnMultitouchOtherFingersDragged(const engine::PointerEventData&) override {}
    void OnObjectDragged(const engine::PointerEventData&) override {}
    void OnObjectSelected(const engine::PointerEventData& data) override;
    void OnObjectReleased(const engine::PointerEventData&) override {}
    void OnFingerChanged(const engine::PointerEventData&, int) override {}
    void InitOnActivate() override {}

private:
    void Trigger(const char* name);

    bool _tapAvailable = false;
    bool _stageRunning = false;
};
