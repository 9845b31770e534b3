#include "minigames/DiamondDetector/ColorBar.h"

#include "engine/core/GameObject.h"

namespace MiniGame::DiamondDetector_Minigame::DiamondDetector_Scripts {

engine::Color ColorBar::LightOf(BarColor color) {
    switch (color) {
    case BarColor::Yellow:
        return YellowLight;
    case BarColor::Green:
        return GreenLight;
    case BarColor::Red:
        break;
    }
    return RedLight;
}

void ColorBar::Awake() {
    if (_awake) return;
    _awake = true;
    _sprite = GetComponent<engine::SpriteRenderer>();
    if (auto* sprite = _sprite.Get()) _blank = sprite->Color;
    _light = LightOf(_color);
}

engine::SpriteRenderer* ColorBar::Sprite() {
    // A meter may light a bar whose object has not been active yet.
    if (!_awake) Awake();
    return _sprite.Get();
}

void ColorBar::TurnOn() {
    // The authored colour may have been set after creation.
    _light = LightOf(_color);
    _on = true;
    if (auto* sprite = Sprite()) sprite->Color = _light;
}

void ColorBar::TurnOff() {
    _on = false;
    if (auto* sprite = Sprite()) sprite->Color = _blank;
}

} // namespace MiniGame::DiamondDetector_Minigame::DiamondDetector_Scripts
