/*
 * Turns the outcome of a level into a card and moves the player on without a click. The opening
 * hooks store the success flag, fill in the texts and badges, and re-arm the one-shot guard. Tags
 * from the animation relay drive the rest: one starts the delay that leads to OnNextLevelClicked,
 * the other closes the popup. Both that method and the close hook raise static events, so
 * listeners need no pointer to the popup.
 */
#include "screens/Popups/LevelEndPopupUI.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/text/Text.h"
#include "engine/tween/Tween.h"
#include "game/GameManager.h"
#include "game/Managers/LevelCompletionParameters.h"
#include "game/Managers/LevelManager.h"
#include "game/Utilities/LTweenExtension.h"
#include "screens/Managers/UIManager.h"

#include <vector>

namespace UI::Popups {

bool LevelEndPopupUI::ReadLevelWon(const std::any& parameters) {
    if (!parameters.has_value()) {
        engine::Log::Error("LevelEndPopupUI: opened without parameters; the level counts as failed");
        return false;
    }
    // The pointer form of any_cast gives null on a type mismatch instead of throwing, so each
    // accepted shape can be tried in turn.
    if (auto* p = std::any_cast<Managers::LevelCompletionParameters>(&parameters)) return (*p)[0];
    // An array of objects whose first element is the success flag.
    if (auto* list = std::any_cast<std::vector<std::any>>(&parameters)) {
        // An empty list and a first element that is not exactly a bool (an int 1, say) both end at
        // the error below.
        if (!list->empty())
            if (auto* won = std::any_cast<bool>(&list->front())) return *won;
        engine::Log::Error(
            "LevelEndPopupUI: the first opening parameter is not a success flag; the level counts as failed");
        return false;
    }
    engine::Log::Error(
        "LevelEndPopupUI: the opening parameters are not the level's completion parameters ({0}); "
        "the level counts as failed",
        parameters.type().name());
    return false;
}

void LevelEndPopupUI::Awake() {
    if (auto* relay = _eventTriggerDetector.Get())
        relay->AnimEventOccured.Attach(this, &LevelEndPopupUI::OnAnimEventOccured);
}

// The flag is stored before the event is raised, so a handler that asks LastLevelWon gets this
// showing's result. Without a session the level label keeps its previous text.
void LevelEndPopupUI::OnBeforeOpen(const std::any& parameters) {
    if (auto* session = Managers::LevelManager::Session())
        if (auto* label = _levelText.Get())
            label->SetText(engine::Text::Format("Level {0}", session->LevelNumber()));
    // The card says how the level went from its first frame on.
    _won = ReadLevelWon(parameters);
    if (auto* result = _resultText.Get()) result->SetText(std::string(_won ? WonText : FailedText));
    if (auto* badge = _wonBadge.Get()) badge->SetActive(_won);
    if (auto* badge = _failedBadge.Get()) badge->SetActive(!_won);
    OnLevelEndPopUpOpen.Raise();
}

void LevelEndPopupUI::OnAfterOpen(const std::any&) {
    if (_won)
        if (auto* ui = GameManager::UIManager())
            ui->ShowTransition(Managers::UIManager::TransitionParticleTypes::HeavenParticles);
    _clickEnabled = true;
}

void LevelEndPopupUI::OnAnimEventOccured(std::string tag) {
    if (tag == OpeningFinishedEvent) {
        // Game time: a stopped game does not go on.
        _goOnDelay = Utilities::LTweenExtension::GetWrapped(
            engine::Tween::DelayedCall(engine::Ref<engine::Object>(GetGameObject()), GoOnDelaySeconds,
                                       [self = engine::Ref<LevelEndPopupUI>(this)] {
                                           if (auto* p = self.Get()) p->OnNextLevelClicked();
                                       }),
            GetGameObject());
    } else if (tag == ClosingFinishedEvent) {
        // Without a screen manager the popup closes itself directly, so the end of the animation
        // still takes it off the screen.
        if (auto* ui = GameManager::UIManager())
            ui->CloseCurrentPopup();
        else
            Close();
    }
}

void LevelEndPopupUI::OnNextLevelClicked() {
    if (!_clickEnabled) return;
    // Cleared before the raise, so a second call, even one made from inside a handler, returns at
    // the guard. OnAfterOpen sets it again for the next showing.
    _clickEnabled = false;
    if (auto* animator = _levelEndAnimator.Get()) animator->SetTrigger(EndTrigger);
    // The next level starts loading while the closing animation plays.
    NextLevelClicked.Raise();
}

void LevelEndPopupUI::OnAfterClose() {
    _goOnDelay.Cancel(false);
    OnLevelEndPopUpClose.Raise();
}

} // namespace UI::Popups
