/*
 * Colours the crosshair sprite from its trigger contacts with barrels. The setters are public
 * because a hit also resets the colour, from MatchTrigger.
 */
#include "minigames/MatchAndFlick/TargetColorChanger.h"

#include "engine/core/GameObject.h"
#include "engine/physics3d/Collider.h"
#include "minigames/MatchAndFlick/TargetTrigger.h"

namespace MiniGame::MatchAndFlick_Minigame::MatchAndFlick_Scripts {

void TargetColorChanger::OnTriggerEnter(engine::Collider* other) {
    // Other colliders, such as miss volumes, have no TargetTrigger and leave the colour alone.
    if (other && other->GetComponent<TargetTrigger>()) SetTargetColor();
}

void TargetColorChanger::OnTriggerExit(engine::Collider* other) {
    if (other && other->GetComponent<TargetTrigger>()) SetNormalColor();
}

void TargetColorChanger::SetTargetColor() {
    if (auto* sprite = _spriteRenderer.Get()) sprite->Color = _targetColor;
}

void TargetColorChanger::SetNormalColor() {
    if (auto* sprite = _spriteRenderer.Get()) sprite->Color = _normalColor;
}

} // namespace MiniGame::MatchAndFlick_Minigame::MatchAndFlick_Scripts
