#pragma once
// The vault's combination dial. The finger's heading turns it: each drag
// aims the dial at the direction the finger last moved in (measured from
// the screen centre at first, then from the point where the heading last
// changed), and the dial follows by unscaled frame time x _turnSpeed. Every
// step plays a transient haptic that grows as the dial nears the wanted
// angle; within FoundDegrees the digit is found, the dial stops for
// ResumeSeconds and the next place becomes the target. After the fourth the
// input goes off and OnUnlocked follows UnlockDelaySeconds later.
//
// Closeness is measured around the circle: a digit at 0.5 degrees is found
// from a dial at 359.5.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/input/PointerEventData.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "minigames/VaultLockPick/LockNumber.h"

#include <vector>

namespace MiniGame::VaultLockPick_Minigame::VaultLockPick_Scripts {

class VaultLockPickInputManager;
class VaultLockNumberIndicator;

class TurnableVaultLockBehaviour : public engine::Component {
public:
    static constexpr float FoundDegrees = 1.4f;
    static constexpr float HintSeconds = 0.3f;
    static constexpr float ResumeSeconds = 0.25f;
    static constexpr float UnlockDelaySeconds = 0.5f;
    static constexpr int PlaceCount = 4;
    static constexpr const char* MissingPlaceError =
        "TurnableVaultLockBehaviour: no LockNumber for the {0} place; the dial stays on the last digit";

    // The gap between two dial angles the short way round, 0 to 180.
    static float AngleGap(float currentAngle, float correctAngle);
    // 1 on the wanted angle, 0 half a turn away.
    static float Intensity(float currentAngle, float correctAngle);
    static bool IsFound(float currentAngle, float correctAngle);

    void Initialize(VaultLockPickInputManager* vaultLockPickInputManager);
    void HandleInputActivation(bool isActive);
    void HandleHintHand(bool show);
    // Plays the haptic of the dial at this angle and takes the digit when found.
    void ClosenessToCorrectAngle(float currentAngle);

    bool IsEnabled() const { return _enable; }
    bool IsRotating() const { return _isRotating; }
    bool IsShowingHint() const { return _showingHint; }
    float CurrentCorrectAngle() const { return _currentCorrectAngle; }
    VaultLockNumberIndicator* CurrentIndicator() const { return _currentIndicator.Get(); }
    const engine::Vector3& Origin() const { return _origin; }

    engine::Event<> OnUnlocked;

    // ---- Template data ----
    engine::Ref<engine::Transform> _turnableCenter;
    engine::Ref<engine::GameObject> _hintHandWithPaper;
    engine::Ref<engine::Transform> _handTargetTransform;
    float _turnSpeed = 6.0f;
    std::vector<LockNumber> _lockNumbers;

    // ---- Run state ----
    int CurrentPasswordIndex = 0;

private:
    void SetTargetAngle();
    void OnSelect(const engine::PointerEventData& data);
    void OnRelease();
    void OnDrag(const engine::PointerEventData& data);
    void Later(float seconds, std::function<void()> action);

    float _currentCorrectAngle = 0.0f;
    engine::Vector3 _initHandPos;
    bool _isRotating = false;
    bool _showingHint = false;
    engine::Ref<VaultLockPickInputManager> _inputManager;
    engine::Quaternion _target;
    engine::Quaternion _lastAngle;
    engine::Quaternion _targetForIndicator;
    engine::Vector3 _origin;
    engine::Ref<VaultLockNumberIndicator> _currentIndicator;
    const LockNumber* _lockNumber = nullptr;
    bool _enable = false;
    bool _subscribed = false;
};

} // namespace MiniGame::VaultLockPick_Minigame::VaultLockPick_Scripts
