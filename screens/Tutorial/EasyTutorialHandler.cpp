/*
 * Turns a phase index into a TutorialManager hand movement and schedules when it shows. Convert is
 * the lookup behind both show calls, and After keeps the single pending call in _tweenWrapper, so
 * at most one phase waits at a time. Finish drops that call before hiding the hand, so a waiting
 * phase cannot bring it back.
 */
#include "screens/Tutorial/EasyTutorialHandler.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/tween/Tween.h"
#include "game/Utilities/LTweenExtension.h"

namespace GameMechBehaviours::Tutorial {

EasyTutorialHandler::HandMovementData
EasyTutorialHandler::HandMovementDataWithTransforms::ToHandMovementData() const {
    engine::Vector3 from = FromObject ? FromObject->Position() : engine::Vector3();
    engine::Vector3 to = ToObject ? ToObject->Position() : engine::Vector3();
    return HandMovementData(RenderingCamera, HandActionType, from, to, LoopType, Time);
}

std::optional<EasyTutorialHandler::HandMovementData> EasyTutorialHandler::Convert(int index) const {
    // With 3 phases, 0 to 2 pass; -1 and 3 log and give nullopt, which both callers treat as
    // nothing to show.
    if (index < 0 || size_t(index) >= _tutorialPhases.size()) {
        engine::Log::Error("EasyTutorialHandler: there is no tutorial phase {0} ({1} phases)", index,
                           _tutorialPhases.size());
        return std::nullopt;
    }
    return _tutorialPhases[size_t(index)].ToHandMovementData();
}

void EasyTutorialHandler::After(float delay, std::function<void()> action) {
    _tweenWrapper.Cancel(false);
    engine::TweenHandle call =
        engine::Tween::DelayedCall(engine::Ref<engine::Object>(GetGameObject()), delay, std::move(action));
    _tweenWrapper = Utilities::LTweenExtension::GetWrapped(call, GetGameObject());
}

void EasyTutorialHandler::ShowTutorial(int index, float delay) {
    _tweenWrapper.Cancel(false);
    // The lambda keeps a Ref and checks it when the delay ends, so a handler gone by then shows
    // nothing.
    engine::Ref<EasyTutorialHandler> self(this);
    After(delay, [self, index] {
        auto* h = self.Get();
        if (!h) return;
        if (auto data = h->Convert(index)) Managers::TutorialManager::ShowHand(*data);
    });
}

void EasyTutorialHandler::ShowWithCustomCamera(int index, engine::Ref<engine::Camera> camera, float delay) {
    // After cancels too, but a bad index returns before reaching it; this line drops the earlier
    // phase even then.
    _tweenWrapper.Cancel(false);
    auto data = Convert(index);
    if (!data) return;
    data->RenderingCam = camera;
    HandMovementData phase = *data;
    After(delay, [phase] { Managers::TutorialManager::ShowHand(phase); });
}

void EasyTutorialHandler::Finish() {
    _tweenWrapper.Cancel(false);
    Managers::TutorialManager::HideHand();
}

} // namespace GameMechBehaviours::Tutorial
