#pragma once
// One bar of the meter: a sprite that shows its colour when lit and the
// colour it was made with (its blank) when dark.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/SpriteRenderer.h"

namespace MiniGame::DiamondDetector_Minigame::DiamondDetector_Scripts {

enum class BarColor { Red = 0, Yellow = 1, Green = 2 };

class ColorBar : public engine::Component {
public:
    static constexpr engine::Color RedLight{1.0f, 0.0f, 0.0f, 1.0f};
    static constexpr engine::Color YellowLight{1.0f, 0.9215686f, 0.0156863f, 1.0f};
    static constexpr engine::Color GreenLight{0.0f, 1.0f, 0.0f, 1.0f};
    static engine::Color LightOf(BarColor color);

    void Awake() override;
    void TurnOn();
    void TurnOff();
    bool IsOn() const { return _on; }
    engine::Color Blank() const { return _blank; }
    engine::Color Light() const { return _light; }

    // ---- Template data ----
    BarColor _color = BarColor::Red;

private:
    engine::SpriteRenderer* Sprite();

    engine::Ref<engine::SpriteRenderer> _sprite;
    engine::Color _blank = engine::Color::White();
    engine::Color _light = RedLight;
    bool _awake = false;
    bool _on = false;
};

} // namespace MiniGame::DiamondDetector_Minigame::DiamondDetector_Scripts
