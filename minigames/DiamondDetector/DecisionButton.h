#pragma once
// One of the two 3D buttons. It grows when a detection completes and takes
// a tap: both buttons shrink away, the object flies onto this button's
// target (the press, or its vault place), shrinking a little and turning,
// and on arrival this button's OnDecision runs (a heavy haptic, then the
// press or the move into the vault). A second later the next object comes.
// Neither choice is right or wrong.
//
// A hidden button (collider off) takes no tap, so two fingers cannot decide
// one object twice.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/input/PointerHandlers.h"
#include "engine/math/Vector3.h"
#include "engine/physics3d/Collider.h"

namespace MiniGame::DiamondDetector_Minigame::DiamondDetector_Scripts {

class DiamondDetectorLevelController;
class PressMachine;
class VaultBox;

class DecisionButton : public engine::Component, public engine::IPointerClick {
public:
    enum class Decision { PressMachine = 0, VaultBox = 1 };

    static constexpr float TapIntensity = 1.0f;
    static constexpr float TapSharpness = 0.45f;
    static constexpr float ShowSeconds = 0.25f;
    static constexpr float FlySeconds = 0.5f;
    static constexpr float FlyScale = 0.8f;
    static constexpr float FlyTurnDegrees = 45.0f;
    static constexpr float NextObjectSeconds = 1.0f;
    static constexpr float PresentSeconds = 0.5f;

    void Start() override;
    void OnPointerClick(const engine::PointerEventData& data) override;

    void Execute();
    // The object this button acts on now: it comes into view and slides to the middle.
    virtual void SetPreciousObject(engine::GameObject* object);
    // Only remembers the object (the level's first, before the button starts).
    void Set(engine::GameObject* object) { _preciousObject = object; }
    void Respawn();
    void Dispose();
    void ChangeParent();
    void VibrateOnPlace();

    bool Shown() const;
    engine::GameObject* PreciousObject() const { return _preciousObject.Get(); }
    engine::Transform* Target() const { return _target.Get(); }
    engine::Vector3 InitialScale() const { return _initialScale; }

    // ---- Template data ----
    Decision _decision = Decision::PressMachine;
    engine::Ref<DiamondDetectorLevelController> _levelController;
    engine::Ref<PressMachine> _pressMachine;
    engine::Ref<VaultBox> _vaultBox;
    engine::Ref<engine::GameObject> _preciousObject;
    engine::Ref<engine::Transform> _target;
    engine::Ref<engine::Collider> _collider;

    engine::Event<> OnDecision;

protected:
    // The level's first object slides in too.
    virtual bool PresentsFirstObject() const { return true; }
    // A new object takes the vault's next place (the variant keeps its first).
    virtual bool TakesNewVaultPlace() const { return true; }
    // Before the tap's haptic.
    virtual void BeforeDecision() {}
    // After the object has set off.
    virtual void AfterDecision();
    void ScheduleNextObject();
    static void Present(engine::GameObject* object);
    void ScaleTo(const engine::Vector3& scale);

    engine::Vector3 _initialScale = engine::Vector3::One();
};

} // namespace MiniGame::DiamondDetector_Minigame::DiamondDetector_Scripts
