#pragma once
// The five-minute countdown above a shop room's chest. It is decoration:
// it runs on unscaled time (the room keeps the game paused), starts again
// whenever it runs out, and gates nothing.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/TextMesh.h"
#include "game/Utilities/TweenWrapper.h"

#include <string>

namespace GameMechBehaviours::MetaMiniGames::ShopMeta {

class ChestTimerBehaviour : public engine::Component {
public:
    static constexpr float _timer = 300.0f;

    void Initialize();
    void CountDown();
    void ResetTimer();
    void StopCounting();
    void DisplayTime();

    // "05:00" for 300 s, "00:59" for 59.5 s.
    static std::string Format(float timeLeft);
    float TimeLeft() const { return _timeLeft; }
    bool IsCounting() const { return _chestTimeTween.Handle().IsTweening(); }

    // ---- Scene data ----
    engine::Ref<engine::TextMesh> text;

private:
    void ShowLabel(bool shown);
    void Tick();

    float _timeLeft = _timer;
    double _lastTick = 0.0;
    Utilities::TweenWrapper _chestTimeTween;
};

} // namespace GameMechBehaviours::MetaMiniGames::ShopMeta
