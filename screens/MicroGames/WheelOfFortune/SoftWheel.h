#pragma once
// The free wheel. Its label and materials are scene data it does not consult.
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "screens/MicroGames/WheelOfFortune/Wheel.h"

#include <memory>

namespace MiniGame::WheelOfFortune_Minigame::WheelOfFortune_Scripts {

class SoftWheel : public Wheel {
public:
    void SetRemainingText(int, int) {}

    // ---- Scene data ----
    engine::Ref<engine::TextMesh> _remainingText;
    engine::Ref<engine::MeshRenderer> _meshRenderer;
    std::shared_ptr<engine::Material> _greenMat, _whiteMat;
};

} // namespace MiniGame::WheelOfFortune_Minigame::WheelOfFortune_Scripts
