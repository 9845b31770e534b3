/*
 * Start counts the active watchers and listens to them until just over half have reported, which
 * shows the skip button. CalculateAccuracy then averages the counters' ratios into a percentage
 * and starts the label tweens; the end of the star count leads to TweenGainStar, which schedules
 * FlyStar for each entry of StarPrefabs. _totalCounter is the divisor throughout, so Start has to
 * run before a result can be worked out.
 */
#include "minigames/SandPaint/ChangeCounterManager.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/tween/Tween.h"
#include "game/Haptics/VibrationManager.h"
#include "minigames/SandPaint/ChangeCounterBehaviour.h"
#include "minigames/SandPaint/SandPaintMinigameManager.h"

#include <algorithm>

namespace MiniGame::SandPaint::Scripts {

using engine::Ref;

namespace {
// Tests the object's own active flag and is asked afresh at each use, so an area switched off
// after Start no longer adds its ratio but still counts in _totalCounter.
bool Counted(const Ref<ChangeCounterBehaviour>& watcher) {
    auto* w = watcher.Get();
    return w && w->GetGameObject()->ActiveSelf();
}
} // namespace

std::string ChangeCounterManager::AccuracyLabel(float value) {
    // The cast drops the fraction: 93.9 reads "ACCURACY 93%".
    return "ACCURACY " + std::to_string(int(value)) + "%";
}

void ChangeCounterManager::Start() {
    for (auto& watcher : _changeCounters) {
        if (!Counted(watcher)) continue;
        watcher->OnPaintEnd.Attach(this, &ChangeCounterManager::HandlePaintEnd);
        ++_totalCounter;
    }
    _subscribed = true;
}

void ChangeCounterManager::HandlePaintEnd() {
    int k = _paintEnd;
    _paintEnd = k + 1;
    // k is the number of reports before this one. With 4 or 5 areas the half is 2, so the third
    // report matches; with 1 area the first does. With no areas 0 would equal 0 / 2, and the first
    // test stops that.
    if (k + 1 <= _totalCounter && k == _totalCounter / 2) {
        ShowSkipButton();
        Dispose();
    }
}

void ChangeCounterManager::ShowSkipButton() {
    if (auto* skip = SkipButton.Get()) skip->Show();
}

void ChangeCounterManager::Dispose() {
    // Only the first call after Start detaches; later ones return here.
    if (!_subscribed) return;
    _subscribed = false;
    for (auto& watcher : _changeCounters)
        if (Counted(watcher)) watcher->OnPaintEnd.Detach(this, &ChangeCounterManager::HandlePaintEnd);
}

int ChangeCounterManager::StarCount() const {
    // An accuracy of 94 over 4 areas gives 0.94 * 4 * 3 = 11.28, cut to 11. Before
    // CalculateAccuracy has run, the result is 0.
    return int(_accuracy / 100.0f * float(_totalCounter) * 3.0f);
}

void ChangeCounterManager::CalculateAccuracy() {
    if (_resultShown) {
        engine::Log::Warning("ChangeCounterManager: the result is already shown; the click is ignored");
        return;
    }
    // Keeps the division below from dividing by zero; _resultShown is still false here, so a later
    // call is not refused as a repeat.
    if (_totalCounter <= 0) {
        engine::Log::Error(
            "ChangeCounterManager: no area of the level is counted; there is no accuracy to show");
        return;
    }
    _resultShown = true;
    for (auto& watcher : _changeCounters) {
        if (!Counted(watcher)) continue;
        if (auto* counter = watcher->Counter.Get()) _accuracy += counter->Ratio();
    }
    // Up to here _accuracy holds the sum of the ratios, from here on the percentage. A sum of 3.72
    // over 4 areas is 93, and the added point makes it 94; the cap keeps a full 100 from reading
    // 101.
    _accuracy = std::min(100.0f, _accuracy / float(_totalCounter) * 100.0f + 1.0f);

    if (auto* label = AccuracyText.Get()) {
        Ref<engine::ui::Text> text(label);
        Ref<engine::Object> host(label->GetGameObject());
        engine::Tween::Value(host, 0.0f, _accuracy, AccuracySeconds, [text](float v) {
            if (auto* t = text.Get()) t->SetText(AccuracyLabel(v));
        });
        engine::Tween::Scale(Ref<engine::Transform>(label->GetTransform()),
                             engine::Vector3::One() * AccuracyPulseScale, AccuracyPulseLegSeconds)
            .SetLoopPingPong(2);
    }
    float stars = _accuracy / 100.0f * float(_totalCounter) * 3.0f;
    Ref<ChangeCounterManager> self(this);
    auto* starLabel = StarText.Get();
    // Without a star label the tween is hosted by this object instead, because its completion is
    // what brings in the next-level button and the flying stars.
    Ref<engine::Object> starHost(starLabel ? static_cast<engine::Object*>(starLabel->GetGameObject())
                                           : static_cast<engine::Object*>(GetGameObject()));
    Ref<engine::ui::Text> starText(starLabel);
    engine::Tween::Value(starHost, 0.0f, stars, StarCountSeconds, [starText](float v) {
        if (auto* t = starText.Get()) t->SetText(std::to_string(int(v)));
    }).SetOnComplete([self] {
        if (auto* me = self.Get()) me->TweenGainStar();
    });
}

void ChangeCounterManager::TweenGainStar() {
    if (auto* next = NextLevelButton.Get()) next->Show();
    Ref<ChangeCounterManager> self(this);
    for (size_t i = 0; i < StarPrefabs.size(); ++i) {
        // Star 0 has no delay and star 4 waits 0.6 s; the Ref is checked again when the call
        // comes, as the manager may be gone by then.
        engine::Tween::DelayedCall(Ref<engine::Object>(GetGameObject()), float(i) * StarSpacingSeconds,
                                   [self, i] {
                                       if (auto* me = self.Get()) me->FlyStar(i);
                                   });
    }
}

void ChangeCounterManager::FlyStar(size_t index) {
    auto* star = StarPrefabs[index].Get();
    if (!star) return;
    star->GetGameObject()->SetActive(true);
    Ref<engine::RectTransform> rect(star);
    engine::Vector2 at = star->AnchoredPosition();
    engine::Tween::MoveAnchored(rect, {at.x + float(engine::Random::Range(-200, 200)), at.y},
                                StarSwaySeconds);
    auto* to = ToRectTransform.Get();
    // With no target the star flies to its own starting point, so the tween still has an end at
    // which the coin is paid.
    engine::Vector3 target = to ? to->AnchoredPosition3D() : engine::Vector3(at.x, at.y, 0);
    engine::Tween::MoveAnchored(rect, {target.x, target.y}, StarFlightSeconds)
        .SetEase(engine::Ease::InBack)
        .SetOnComplete([rect] {
            if (auto* game = SandPaintMinigameManager::Instance())
                game->GainScore(1, UI::Panels::FeedbackType::None);
            Managers::VibrationManager::Vibrate(HapticPattern::MediumImpact);
            if (auto* r = rect.Get()) r->GetGameObject()->SetActive(false);
        });
}

} // namespace MiniGame::SandPaint::Scripts
