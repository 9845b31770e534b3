/*
 * Counts down by the clock and uses a tween only as a pulse. CountDown starts the tween, its
 * updates run Tick, and Tick takes the real time since _lastTick off _timeLeft and redraws the
 * label. The end of the tween and a _timeLeft below zero both lead to ResetTimer, which starts a
 * new round.
 */
#include "screens/shop/ChestTimerBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/text/Text.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"

#include <cmath>

namespace GameMechBehaviours::MetaMiniGames::ShopMeta {

void ChestTimerBehaviour::Initialize() {
    ShowLabel(true);
    _timeLeft = _timer;
    CountDown();
    DisplayTime();
}

void ChestTimerBehaviour::CountDown() {
    // Without this the first Tick would also take off time that passed before the countdown began.
    _lastTick = engine::Time::UnscaledTimeAsDouble();
    engine::Ref<ChestTimerBehaviour> self(this);
    engine::TweenHandle tween =
        engine::Tween::Value(engine::Ref<engine::Object>(GetGameObject()), 0.0f, 1.0f, _timer,
                             [self](float) {
                                 if (auto* timer = self.Get()) timer->Tick();
                             })
            .SetIgnoreTimeScale()
            .SetOnComplete([self] {
                if (auto* timer = self.Get()) timer->ResetTimer();
            });
    _chestTimeTween = Utilities::TweenWrapper(tween, GetGameObject());
}

void ChestTimerBehaviour::Tick() {
    double now = engine::Time::UnscaledTimeAsDouble();
    _timeLeft -= float(now - _lastTick);
    _lastTick = now;
    // The reset comes before the redraw, so the label shows 05:00 and not a negative time.
    if (_timeLeft < 0) ResetTimer();
    DisplayTime();
}

void ChestTimerBehaviour::ResetTimer() {
    _chestTimeTween.Cancel(false);
    ShowLabel(true);
    _timeLeft = _timer;
    CountDown();
}

void ChestTimerBehaviour::StopCounting() {
    _chestTimeTween.Cancel(false);
    ShowLabel(false);
}

std::string ChestTimerBehaviour::Format(float timeLeft) {
    // Both parts round down: 125.9 gives 2 minutes and 5 seconds, shown as 02:05.
    int minutes = int(std::floor(timeLeft / 60.0f));
    int seconds = int(std::floor(std::fmod(timeLeft, 60.0f)));
    return engine::Text::Format("{0:00}:{1:00}", minutes, seconds);
}

void ChestTimerBehaviour::DisplayTime() {
    engine::TextMesh* label = text.Get();
    if (!label || !label->GetGameObject()->ActiveInHierarchy()) return;
    label->Text = Format(_timeLeft);
}

void ChestTimerBehaviour::ShowLabel(bool shown) {
    if (auto* label = text.Get()) label->GetGameObject()->SetActive(shown);
}

} // namespace GameMechBehaviours::MetaMiniGames::ShopMeta
