#pragma once
// One drone of the room. Initialize (it was chosen) takes its controller,
// hears the end of the robbery, records its position the first time (a
// drone at exactly zero records again every time) and sets it on the
// floor; StartGame lifts it to its flying height in 2 s and then lets the
// camera follow. When the robbery ends it turns round (0.5 s, camera and
// controls held, the camera carried round under the drone) and comes out
// of the turn with the camera's offset and the controls mirrored. Dispose
// (the window) stops it flying: controls off, collider off, body
// kinematic so only the exit tween moves it, the camera carried along.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics3d/Collider.h"

namespace MiniGame::DroneRobbery_Minigame::DroneRobbery_Scripts {

class DroneCameraFollower;
class DroneController;
class DroneRobberyScenario;

class DroneBehaviour : public engine::Component {
public:
    static constexpr float RiseSeconds = 2.0f;
    static constexpr float TurnSeconds = 0.5f;
    static constexpr float TurnDegrees = 180.0f;
    static constexpr float TurnHapticIntensity = 0.5f;
    static constexpr float TurnHapticSharpness = 1.0f;

    void Initialize();
    void Deinitialize();
    void StartGame();
    void Flip();
    void ReverseInputs();
    void Dispose();

    bool IsTurning() const { return _turning; }
    bool IsDisposed() const { return _disposed; }
    engine::Vector3 InitialPosition() const { return _initialPosition; }
    DroneController* Controller() const;

    // ---- Scene data ----
    engine::Ref<DroneCameraFollower> _cameraFollower;
    engine::Ref<DroneRobberyScenario> _scenario;
    engine::Ref<engine::Collider> _collider;

private:
    void HoldControls(bool held);
    engine::Ref<DroneController> _controller;
    engine::Vector3 _initialPosition;
    bool _turning = false;
    bool _disposed = false;
};

} // namespace MiniGame::DroneRobbery_Minigame::DroneRobbery_Scripts
