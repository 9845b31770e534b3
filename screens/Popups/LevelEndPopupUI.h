#pragma once
// The level-end popup closes every level, won or failed. It shows the number
// of the level just played (and, for a won level, a burst of particles over
// the screen), and carries the player on by itself: one second of game time
// after its opening animation has finished it starts its closing animation
// and raises NextLevelClicked, once per showing; when the closing animation
// has finished it closes itself through the screen manager.
//
// Its parameters are the level's completion parameters (success flag
// first). Anything else, or none, is logged and counts as a failed level.
// A delay still pending when the popup closes belongs to that showing and
// is dropped with it.
#include "engine/anim/Animator.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/Relays/AnimEventTriggerDetector.h"
#include "game/Utilities/TweenWrapper.h"
#include "screens/Popups/PopupUI.h"

#include <any>
#include <string>
#include <string_view>

namespace UI::Popups {

class LevelEndPopupUI : public PopupUI {
public:
    static constexpr float GoOnDelaySeconds = 1.0f;
    static constexpr std::string_view EndTrigger = "End";
    static constexpr std::string_view OpeningFinishedEvent = "OpeningFinished";
    static constexpr std::string_view ClosingFinishedEvent = "ClosingFinished";
    static constexpr std::string_view WonText = "Level complete!";
    static constexpr std::string_view FailedText = "Level failed";

    static inline engine::Event<> NextLevelClicked;
    static inline engine::Event<> OnLevelEndPopUpOpen;
    static inline engine::Event<> OnLevelEndPopUpClose;

    // The success flag of the current (or last) showing, as read from its parameters.
    bool LastLevelWon() const { return _won; }
    // Goes on to the next level now (the delay's end calls it); once per showing.
    void OnNextLevelClicked();
    void OnAnimEventOccured(std::string tag);

    // The success flag in the opening parameters; false (logged) when they
    // are not completion parameters.
    static bool ReadLevelWon(const std::any& parameters);

    // ---- Scene data ----
    engine::Ref<engine::Animator> _levelEndAnimator;
    engine::Ref<engine::ui::Text> _levelText;
    // Says whether the level was won; optional.
    engine::Ref<engine::ui::Text> _resultText;
    // The badge a won level shows and the one a failed level shows; optional.
    engine::Ref<engine::GameObject> _wonBadge;
    engine::Ref<engine::GameObject> _failedBadge;
    engine::Ref<Utilities::AnimEventTriggerDetector> _eventTriggerDetector;

protected:
    void Awake() override;
    void OnBeforeOpen(const std::any& parameters) override;
    void OnAfterOpen(const std::any& parameters) override;
    void OnBeforeClose() override {}
    void OnAfterClose() override;

private:
    bool _clickEnabled = true;
    bool _won = false;
    Utilities::TweenWrapper _goOnDelay;
};

} // namespace UI::Popups
