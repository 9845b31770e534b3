#pragma once
// The detector head: its trigger collider touching a precious object runs
// the meter at that object's level, leaving it turns the meter off. Each
// frame the real light rolls with the detector head.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics3d/ContactHandlers.h"
#include "minigames/DiamondDetector/DetectMeter.h"

namespace MiniGame::DiamondDetector_Minigame::DiamondDetector_Scripts {

class DiamondDetectorBehaviour : public engine::Component, public engine::ITriggerHandler {
public:
    void Awake() override;
    void LateUpdate() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

    // ---- Template data ----
    DiamondDetector_Scripts::DetectMeter DetectMeter;
    engine::Ref<engine::Transform> Detector;
};

} // namespace MiniGame::DiamondDetector_Minigame::DiamondDetector_Scripts
