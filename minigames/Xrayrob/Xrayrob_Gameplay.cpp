/*
 * Counts thefts until the play is won. InitializeGameplay resets the count, readies the scanner
 * and connects each object's ItemStolen to TakeOneMoreObject, which steps the bar and calls
 * FinishGameplay when _maxScore is reached. The finish goes through the static minigame instance.
 */
#include "minigames/Xrayrob/Xrayrob_Gameplay.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/tween/Tween.h"
#include "minigames/Xrayrob/Xrayrob_DeviceDetector.h"
#include "minigames/Xrayrob/Xrayrob_Minigame.h"
#include "minigames/Xrayrob/Xrayrob_Object.h"

void Xrayrob_Gameplay::InitializeGameplay() {
    _currentScore = 0;
    if (auto* device = _device.Get()) device->Init();
    if (_maxScore <= 0) engine::Log::Error("Xrayrob: _maxScore {0} finishes nothing", _maxScore);
    // The reset above runs on every call, but the handlers are attached once; a second attachment
    // would count each theft twice.
    if (_subscribed) return;
    _subscribed = true;
    for (auto& ref : _objects)
        if (auto* object = ref.Get()) object->ItemStolen.Attach(this, &Xrayrob_Gameplay::TakeOneMoreObject);
}

void Xrayrob_Gameplay::TakeOneMoreObject() {
    // Takes the count before the increment, since the bar step runs from score to score + 1.
    FillBarOneStep(_currentScore);
    _currentScore += 1;
    // Tested for equality, so a theft beyond _maxScore does not finish the play again.
    if (_currentScore == _maxScore) FinishGameplay();
}

void Xrayrob_Gameplay::FillBarOneStep(int score) {
    engine::Ref<engine::Object> host(GetGameObject());
    engine::Ref<engine::ParticleSystem> particles = _moneyParticle;
    engine::Tween::DelayedCall(host, ParticleDelaySeconds, [particles] {
        if (auto* p = particles.Get()) p->Emit(ParticleCount);
    });
    // Guards the divisions below; the particle burst is already scheduled by then.
    if (_maxScore <= 0) return;
    engine::Ref<engine::ui::Image> bar = _filledBar;
    // With _maxScore 3, the second theft passes score 1 and moves the bar from 1/3 to 2/3.
    float from = float(score) / float(_maxScore), to = float(score + 1) / float(_maxScore);
    engine::Tween::Value(host, from, to, BarStepSeconds, [bar](float v) {
        if (auto* b = bar.Get()) b->SetFillAmount(v);
    });
}

void Xrayrob_Gameplay::FinishGameplay() {
    auto* device = _device.Get();
    // Also stops the movement's Update, which would otherwise write the scanner's position during
    // the slide.
    if (device) device->SetEnableDevice(false);
    auto* game = Xrayrob_Minigame::Instance();
    if (game) game->GainScore(WinScore, UI::Panels::FeedbackType::SmallFeedback);
    // Looks the instance up again when it runs, and does nothing if there is none by then.
    auto finish = [] {
        if (auto* g = Xrayrob_Minigame::Instance()) g->FinishMiniGame(true);
    };
    auto bound = game ? game->BindToCurrentPlay(finish) : std::function<void()>(finish);
    if (!device) {
        // With no scanner to slide, a plain delay of 0.75 + 0.3 = 1.05 s keeps the finish at the
        // same moment.
        engine::Tween::DelayedCall(engine::Ref<engine::Object>(GetGameObject()),
                                   SlideDelaySeconds + SlideSeconds, bound);
        return;
    }
    engine::Transform* scanner = device->GetTransform();
    engine::Tween::Move(engine::Ref<engine::Transform>(scanner),
                        scanner->Position() + engine::Vector3::Right() * SlideDistance, SlideSeconds)
        .SetDelay(SlideDelaySeconds)
        .SetOnComplete(bound);
}
