#pragma once
// Draws a polyline through its points on its first frame (the solution
// line the phone shows once the pattern is right).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/render/LineRenderer.h"

#include <array>
#include <vector>

namespace MiniGame::PhonePassword_Minigame::PhonePassword_Scripts {

class PhonePasswordBehaviour : public engine::Component {
public:
    static constexpr int MaxPoints = 20;

    void Start() override;
    void Resize(float amount, float direction);

    // ---- Template data ----
    std::vector<engine::Ref<engine::Transform>> CirclePoints;
    engine::Ref<engine::Transform> _sprite;

private:
    std::array<engine::Vector3, MaxPoints> _linePositions{};
    engine::Ref<engine::LineRenderer> _lineRenderer;
};

} // namespace MiniGame::PhonePassword_Minigame::PhonePassword_Scripts
