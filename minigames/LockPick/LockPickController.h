#pragma once
// The pick. While enabled, each drag of the held finger moves the pick
// model along its travel axis within _xMinPos .. _xMaxPos (and, on the
// pin-tumbler lock, tilts it within _xMinRot .. _xMaxRot). The tilt is read
// back as the engine reports it, 0 to 360 degrees, so a tilt written below 0
// reads near 360 and the next drag clamps it to _xMaxRot.
// A finger on the pick plays HeavyImpact, its release SoftImpact; the pins
// pulse only while OnSelected holds.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/input/PointerEventData.h"
#include "engine/math/Vector3.h"
#include "minigames/LockPick/LockPickInputManager.h"
#include "minigames/LockPick/LockPickVariant.h"

namespace MiniGame::LockPick_Minigame::LockPick_Scripts {

class LockPickController : public engine::Component {
public:
    LockPickController() : LockPickController(LockPickVariant::PinTumbler()) {}

    void Start() override;

    // Drops the input subscriptions and lets go of the pick.
    void Dispose();
    void Set(bool value) { _enabled = value; }
    bool IsEnabled() const { return _enabled; }

    void OnObjectSelected();
    void OnObjectRelease();
    void Move(const engine::PointerEventData& data);

    // The model's coordinate on the travel axis (local).
    float PickCoordinate() const;
    const LockPickVariant& Variant() const { return _variant; }

    // ---- Template data ----
    engine::Ref<LockPickInputManager> _inputManager;
    engine::Ref<engine::Transform> _targetPosWithoutLerp;
    engine::Ref<engine::GameObject> CharacterModel;
    float _stepSize = 0.05f;
    float _xMinRot = -1.0f;
    float _xMaxRot = 1.0f;
    float _xMinPos = -1.0f;
    float _xMaxPos = 1.0f;

    // ---- State ----
    engine::Vector3 _charModelRot;
    engine::Vector3 _charModelPos;
    // A finger holds the pick.
    bool OnSelected = false;

protected:
    explicit LockPickController(const LockPickVariant& variant) : _variant(variant) {}

private:
    const LockPickVariant& _variant;
    bool _enabled = false;
    bool _subscribed = false;
};

} // namespace MiniGame::LockPick_Minigame::LockPick_Scripts
