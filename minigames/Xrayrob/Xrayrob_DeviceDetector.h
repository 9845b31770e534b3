#pragma once
// The scanner's ray and its ring. While the finger is down the ray runs from
// the ray camera through a point 1.2 above the scanner into the room. The
// first object it meets becomes current and starts its theft while the ring
// fills over 2 s; the ray must meet another layer (a wall, the floor, the
// furniture) before another object can become current. A lifted finger or a
// ray into nothing changes nothing: the theft and the ring go on.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/physics3d/RaycastHit.h"
#include "engine/ui/Image.h"

#include <cstdint>
#include <optional>

class Xrayrob_DeviceMovement;
class Xrayrob_Object;

class Xrayrob_DeviceDetector : public engine::Component {
public:
    static constexpr float RayLift = 1.2f;
    static constexpr float FillSeconds = 2.0f;
    static constexpr float UnfillSeconds = 0.1f;
    static constexpr float GreenAbove = 0.95f;
    static constexpr engine::Color Green{0.2f, 0.9f, 0.3f, 1.0f};

    // What one ray does to the object in vision.
    enum class RayDecision { Keep, TakeObject, LoseObject };
    static RayDecision Decide(bool hit, int hitLayer, bool itemInVision);

    void Init();
    void Update() override;

    bool EnableDevice() const { return _enableDevice; }
    void SetEnableDevice(bool enabled);
    bool RayEnabled() const { return _rayEnabled; }
    void SetRayEnabled(bool enabled) { _rayEnabled = enabled; }
    bool ItemInVision() const { return _itemInVision; }
    Xrayrob_Object* CurrentObject() const;
    const std::optional<engine::RaycastHit>& Vision() const { return vision; }
    const engine::Vector3& Direction() const { return _direction; }

    void TargetFill();
    void TargetUnfill();

    // ---- Template data ----
    engine::Ref<Xrayrob_DeviceMovement> _movement;
    engine::Ref<engine::ui::Image> _filledTarget;
    engine::Ref<engine::Transform> _rayCamera;
    float _rayLength = 100.0f;

private:
    void CastRay();

    std::optional<engine::RaycastHit> vision;
    engine::Vector3 _direction;
    bool _itemInVision = false;
    bool _enableDevice = false;
    engine::Ref<Xrayrob_Object> _currentObject;
    uint64_t _tween = 0;
    bool _rayEnabled = false;
    float _unfillInitialValue = 0.0f;
    engine::Color _orangeTarget = engine::Color::White();
};
