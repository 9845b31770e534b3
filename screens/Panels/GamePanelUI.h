#pragma once
// The in-game HUD, open for the whole run: the level label, the primary
// money with its count-up and gain or loss labels, the small and large money
// feedback with haptics, and two buttons (restart the level, switch
// vibration). Its hideable group (buttons and counters) hides while the
// level-end popup is up and shows again at the next level start.
//
// Money: a change cancels a running count-up and counts from the new total
// minus the change to the new total over 0.85 s of unscaled time, so it runs
// while the game is stopped; a change during a count-up therefore jumps to
// the previous total first. Heaven is the primary money, Hell the secondary
// one, which has feedback timing and haptics but no counter.
//
// The large feedback waits before it shows (unscaled time): a second request
// during the wait restarts the wait, a request while the same feedback plays
// does nothing until its animation says "OverlapReset".
#include "engine/anim/Animator.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/Input/InputEventHandler.h"
#include "game/MiniGames/FeedbackType.h"
#include "game/Relays/AnimEventTriggerDetector.h"
#include "game/Utilities/TweenWrapper.h"
#include "screens/Panels/PanelUI.h"

#include <string>
#include <string_view>
#include <vector>

namespace UI::Panels {

class GamePanelUI : public PanelUI {
public:
    static constexpr float CountUpSeconds = 0.85f;
    static constexpr float HeavenPositiveDelay = 0.7f;
    static constexpr float HeavenNegativeDelay = 0.3f;
    static constexpr float HellPositiveDelay = 0.5f;
    static constexpr float HellNegativeDelay = 0.3f;
    static constexpr float SmallFeedbackHapticSeconds = 1.0f;
    static constexpr float SmallFeedbackHapticsPerSecond = 5.0f;

    static constexpr std::string_view GainTrigger = "Gain";
    static constexpr std::string_view LossTrigger = "Loss";
    static constexpr std::string_view PlayTrigger = "Play";
    static constexpr std::string_view SuccessTrigger = "Success";
    static constexpr std::string_view FailTrigger = "Fail";
    static constexpr std::string_view FinishedEvent = "Finished";
    static constexpr std::string_view FeedBackAnimEndEvent = "FeedBackAnimEnd";
    static constexpr std::string_view OverlapResetEvent = "OverlapReset";

    static inline engine::Event<> RestartLevelClicked;
    static inline engine::Event<> VibrationButtonClicked;

    // ---- Buttons ----
    void OnRefreshButtonClicked();
    // Raises VibrationButtonClicked (the saved flag toggles), then redraws the button.
    void OnVibrateButtonPressed();
    void HandleVibrateButtonState();

    // ---- What the HUD hears while open ----
    void OnLevelSessionStarted();
    void OnLevelRestarted();
    void OnLevelSessionScored(int amount, FeedbackType feedback);
    void OnLevelSessionSecondaryScored(int amount, FeedbackType feedback);
    void OnNonMiniGameRelatedScoreUpdated(int amount, bool showTextChange, FeedbackType feedback);
    void OnNonMiniGameRelatedSecondaryScoreUpdated(int amount, bool showTextChange, FeedbackType feedback);
    void OnMiniGameStartedWithHideRestartOption();
    void OnMiniGameFinishedWithHideRestartOption();
    void OnRewardedGameOpened();
    void HideMenuOnLevelComplete();
    void OnHeavenPositiveFeedBackAnimEventOccured(std::string tag);
    void OnHeavenNegativeFeedBackAnimEventOccured(std::string tag);
    void OnHeavenSmallFeedbackParticleAnimEventTrigger_AnimEventOccured(std::string tag);

    // The primary counter: labels, trigger and count-up for a change.
    void HeavenScoreTextChange(int amount, bool showTextChange);

    // The hideable group (micro games and rewarded popups switch it too).
    void OpenHideableObjects();
    void CloseHideableObjects();
    // The shop's hooks; the shop does not call them yet.
    void OnShopOpening();
    void OnShopClosing();
    void OpenHeavenShopMeta() {}
    void OpenHellShopMeta() {}

    // True while the chest room is open; the shop entry buttons refuse to act then.
    bool ChestroomOpen = false;

    // The HUD's pointer relay.
    InputEventHandler* InputDetector() const { return _inputEventHandler.Get(); }

    // ---- For tests: what a player would see change ----
    int TargetScore() const { return _targetScore; }
    bool IsCountingUp() const;
    bool IsHeavenPositiveFeedbackPlaying() const { return _heavenPositiveFeedbackPlaying; }
    bool IsHeavenNegativeFeedbackPlaying() const { return _heavenNegativeFeedbackPlaying; }

    // ---- Scene data ----
    engine::Ref<InputEventHandler> _inputEventHandler;
    engine::Ref<engine::ui::Text> _levelText;
    engine::Ref<engine::ui::Button> _refreshLevelButton;
    engine::Ref<engine::ui::Button> _vibrateButton;
    engine::Ref<engine::GameObject> _vibrateOn;
    engine::Ref<engine::GameObject> _vibrateOff;
    engine::Ref<engine::GameObject> _hideableObjects;
    engine::Ref<engine::ui::Text> _currentPrimaryScoreText;
    engine::Ref<engine::ui::Text> _gainedPrimaryScoreText;
    engine::Ref<engine::ui::Text> _lostPrimaryScoreText;
    engine::Ref<engine::Animator> _heavenScoreAnimator;
    engine::Ref<engine::Animator> _heavenSmallFeedbackParticle;
    engine::Ref<Utilities::AnimEventTriggerDetector> _heavenSmallFeedbackParticleAnimEventTrigger;
    engine::Ref<engine::Animator> _heavenPositiveFeedbackAnimator;
    engine::Ref<engine::Animator> _heavenNegativeFeedbackAnimator;
    engine::Ref<engine::ui::Text> _heavenPositiveFeedbackText;
    engine::Ref<engine::ui::Text> _heavenNegativeFeedbackText;
    engine::Ref<Utilities::AnimEventTriggerDetector> _heavenPositiveFeedBackAnimEventTrigger;
    engine::Ref<Utilities::AnimEventTriggerDetector> _heavenNegativeFeedBackAnimEventTrigger;
    std::vector<std::string> _heavenPositiveFeedbacks;
    std::vector<std::string> _heavenNegativeFeedbacks;

protected:
    void OnBeforeOpen(const std::any& parameters) override;
    void OnAfterOpen(const std::any&) override {}
    void OnBeforeClose() override;
    void OnAfterClose() override {}

private:
    enum class Large { HeavenPositive, HeavenNegative, HellPositive, HellNegative };

    void ApplyFeedback(int amount, FeedbackType feedback, bool primary);
    void PlaySmallPositive(bool primary);
    void StartLarge(Large which);
    void ShowLarge(Large which);
    bool& PlayingFlag(Large which);
    Utilities::TweenWrapper& Delay(Large which);
    void DeactivateLargeAnimators();

    Utilities::TweenWrapper _heavenScoreTween;
    int _targetScore = 0;
    Utilities::TweenWrapper _heavenPositiveDelay;
    Utilities::TweenWrapper _heavenNegativeDelay;
    Utilities::TweenWrapper _hellPositiveDelay;
    Utilities::TweenWrapper _hellNegativeDelay;
    bool _heavenPositiveFeedbackPlaying = false;
    bool _heavenNegativeFeedbackPlaying = false;
    bool _hellPositiveFeedbackPlaying = false;
    bool _hellNegativeFeedbackPlaying = false;
    bool _shopOpen = false;

    engine::Subscription _refreshClick;
    engine::Subscription _vibrateClick;
    engine::Subscription _chestRoomClosed;
};

} // namespace UI::Panels
