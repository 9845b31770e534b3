#pragma once
// The wheel of fortune: WheelTurnChance free spins of a wheel of money
// slices, then a golden mega wheel whose spin costs a rewarded video. When
// the minigame has a locked item, the mega wheel carries it on its main
// slice and always stops there; otherwise it pays a random slice. No thanks
// leaves. Taps on a wheel or a button are ignored while anything animates.
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/MiniGames/MicroGameManager.h"
#include "screens/MicroGames/WheelOfFortune/WheelOfFortuneLevelManager.h"

#include <functional>
#include <vector>

namespace MiniGame::WheelOfFortune_Minigame::WheelOfFortune_Scripts {

class WheelOfFortuneManager : public GameMechBehaviours::MiniGames::MicroGameManager {
public:
    static constexpr const char* MegaSpinEvent = "UI_Button_Rewarded_SpinMega";
    static constexpr const char* NoThanksEvent = "UI_Button_SpinMega_NoThanks";
    static constexpr const char* LastSpinEvent = "GD_Wheel_LastSpin_Completed";
    // An item's display object of name N is built by the registered template "RewardedItem.N".
    static constexpr const char* DisplayTemplatePrefix = "RewardedItem.";

    bool HideRestartButton() const override { return true; }
    bool HasOwnKeyCollectionImplementation() const override { return false; }
    bool HasOwnRestartSystem() const override { return false; }
    void OnJustBeforeMicroGameActivated() override;
    void OnJustAfterMicroGameActivated() override;
    void OnJustBeforeMicroGameDeActivated() override;
    void OnJustAfterMicroGameDeActivated() override {}
    void HandleRewardedButtonEvent() override { SendButtonEvent(MegaSpinEvent); }
    void HandleNoThanksButtonEvent() override { SendButtonEvent(NoThanksEvent); }
    void SetButtonsActive() override { SetButtonsEnabled(true); }
    void SetButtonsDeactive() override { SetButtonsEnabled(false); }
    bool CheckMicroGameCanBeOpened(bool hasRewardedObjects, MiniGameTypes miniType, bool frontMicroGame,
                                   bool is2D, bool is3D, int prize, bool restarded) override;
    void OnRewardedAdWatched(std::string unitId, std::string from, AdResult result) override;
    void OnNoThanksClicked() override;

    void OnTurnButtonClicked();
    void OnTurnComplete();
    void OnSliceGot(int prize);

    WheelOfFortuneLevelManager* CurrentLevel() const { return _currentLevel.Get(); }
    Wheel* CurrentWheel() const { return _currentWheel.Get(); }
    bool CurrentIsRewarded() const { return _currentIsRewarded; }
    bool AnimInProgress() const { return _animInProgress; }
    int FreeSpinCounter() const { return _freeSpinCounter; }
    int ItemToChange() const { return _itemToChange; }

    // ---- Scene data ----
    std::vector<engine::Ref<WheelOfFortuneLevelManager>> _fortuneLevels;

private:
    void SetButtonsEnabled(bool on);
    void Subscribe();
    void PutItemOnMegaWheel();
    template <class... A, class F> void Listen(engine::Event<A...>& event, F handler) {
        engine::Subscription s = event.Attach(std::function<void(A...)>(std::move(handler)));
        _unsubscribe.push_back([&event, s] { event.Detach(s); });
    }

    engine::Ref<WheelOfFortuneLevelManager> _currentLevel;
    engine::Ref<Wheel> _currentWheel;
    bool _currentIsRewarded = false;
    bool _animInProgress = false;
    int _freeSpinCounter = 0;
    int _itemToChange = 0;
    // As SetButtonsActive / SetButtonsDeactive left the three buttons.
    bool _buttonsEnabled = false;
    std::vector<std::function<void()>> _unsubscribe;
};

} // namespace MiniGame::WheelOfFortune_Minigame::WheelOfFortune_Scripts
