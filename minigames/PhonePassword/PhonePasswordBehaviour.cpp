/*
 * Copies the positions of the authored points into a fixed buffer and hands them to the line
 * renderer once; Resize separately stretches a sprite along x.
 */
#include "minigames/PhonePassword/PhonePasswordBehaviour.h"
#include "engine/core/GameObject.h"

#include <algorithm>
#include <span>

namespace MiniGame::PhonePassword_Minigame::PhonePassword_Scripts {

void PhonePasswordBehaviour::Start() {
    _lineRenderer = GetComponent<engine::LineRenderer>();
    auto* line = _lineRenderer.Get();
    if (!line) return;
    // Points past MaxPoints are dropped and empty slots are skipped without leaving gaps: nine
    // points with one empty give eight positions.
    int count = std::min(int(CirclePoints.size()), MaxPoints);
    int used = 0;
    for (int i = 0; i < count; ++i)
        if (auto* p = CirclePoints[size_t(i)].Get()) _linePositions[size_t(used++)] = p->Position();
    line->SetPositionCount(used);
    line->SetPositions(std::span<const engine::Vector3>(_linePositions.data(), size_t(used)));
}

void PhonePasswordBehaviour::Resize(float amount, float direction) {
    auto* sprite = _sprite.Get();
    if (!sprite) return;
    // Moving by half the growth keeps one edge in place for a centred sprite one unit wide: amount
    // 2 with direction 1 widens it by 2 and shifts it by 1, so the left edge stays put.
    sprite->SetLocalPosition(sprite->LocalPosition() + engine::Vector3(direction * amount * 0.5f, 0, 0));
    engine::Vector3 s = sprite->LocalScale();
    sprite->SetLocalScale(s + engine::Vector3(direction * amount, 0, 0));
}

} // namespace MiniGame::PhonePassword_Minigame::PhonePassword_Scripts
