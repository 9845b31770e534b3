#pragma once
// One pipe piece. Its authored local z angle is its solution, read once; from
// then on the piece keeps its angle as whole degrees and writes its local
// rotation, so a rotated parent never skews the check. A piece is correct
// at its authored angle, or half a turn off when it looks the same after a
// half turn (_modularValue 180). A tap turns a wrong piece a quarter turn in
// _rotateTime and nudges a correct one 10 degrees and back; taps during
// either are ignored.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/Input/PlayerInputBase.h"

namespace GameMechBehaviours::MiniGames::WaterPipe {

class PipeCellBehaviour : public PlayerInputBase {
public:
    static constexpr float NudgeDegrees = 10.0f;
    static constexpr float NudgeSeconds = 0.25f;

    // (z + 360) mod 360, rounded to whole degrees.
    static int NormalisedAngle(float z);

    void Initialize();
    void SetShuffledEuler();
    void CheckTheAngle();
    void TurnCell();
    // Shows the correct (dark) or the wrong (light) look.
    void ShowDark(bool dark);
    bool TapOk() const { return _tapOk; }

    // ---- Template data ----
    int _modularValue = 90;
    engine::Ref<engine::GameObject> _darkPipe;
    engine::Ref<engine::GameObject> _lightPipe;
    float _rotateTime = 0.25f;

    bool IsShuffled = false;
    bool IsAngleCorrect = false;
    int CurrentEulerZ = 0;
    int TargetEulerZ = 0;

protected:
    void OnMultitouchOtherFingersDragged(const engine::PointerEventData&) override {}
    void OnObjectDragged(const engine::PointerEventData&) override {}
    void OnObjectSelected(const engine::PointerEventData&) override { TurnCell(); }
    void OnObjectReleased(const engine::PointerEventData&) override {}
    void OnFingerChanged(const engine::PointerEventData&, int) override {}
    void InitOnActivate() override {}

private:
    void WriteAngle(float z);

    engine::Vector3 _targetEuler;
    bool _tapOk = false;
    bool _authoredRead = false;
    int _authoredEulerZ = 0;
};

} // namespace GameMechBehaviours::MiniGames::WaterPipe
