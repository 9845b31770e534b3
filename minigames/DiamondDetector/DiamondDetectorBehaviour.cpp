/*
 * Feeds the meter from the detector's collider contacts and turns the real light with the head.
 * Contacts without a DetectableObject are ignored, and the meter itself decides whether it is
 * locked.
 */
#include "minigames/DiamondDetector/DiamondDetectorBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/physics3d/Collider.h"
#include "minigames/DiamondDetector/DetectableObject.h"

namespace MiniGame::DiamondDetector_Minigame::DiamondDetector_Scripts {

void DiamondDetectorBehaviour::Awake() {
    // The meter's delayed calls come back through this Ref; while it is empty, no bar lights or
    // drops.
    DetectMeter._owner = this;
}

void DiamondDetectorBehaviour::LateUpdate() {
    auto* light = DetectMeter._realLight.Get();
    auto* detector = Detector.Get();
    if (!light || !detector) return;
    // Only the roll is copied; x and y are held at 0.
    light->GetTransform()->SetLocalEulerAngles(engine::Vector3(0, 0, detector->LocalEulerAngles().z));
}

void DiamondDetectorBehaviour::OnTriggerEnter(engine::Collider* other) {
    auto* object = other ? other->GetComponent<DetectableObject>() : nullptr;
    if (object) DetectMeter.Run(object->PreciousLevel());
}

void DiamondDetectorBehaviour::OnTriggerExit(engine::Collider* other) {
    if (other && other->GetComponent<DetectableObject>()) DetectMeter.TurnOff();
}

} // namespace MiniGame::DiamondDetector_Minigame::DiamondDetector_Scripts
