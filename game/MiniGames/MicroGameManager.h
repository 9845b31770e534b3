#pragma once
// Base of the micro games shown before or after a minigame (a wheel, a
// mystery box, a pick-a-plate game). While one is up the engine's time is
// stopped, the minigame is hidden and so are the HUD's hideable objects; it
// offers a rewarded video (placement: the minigame kind's name followed by
// the micro-game kind's name) or a no-thanks, and on closing sends
// "GD_LevelComplete" with its kind as ScreenName and hands the level back.
//
// The base answer to "may it open" and the base reward both use item 2 of
// the minigame's rewarded items; sets of two items have no item 2, so only
// micro games that keep the base behaviour see that (the item micro games
// replace both).
#include "ads/AdResult.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/Interfaces/LightAndShadowSettingsFields.h"
#include "game/Managers/MicroGameTypes.h"
#include "game/Managers/MiniGameTypes.h"

#include <memory>
#include <string>

namespace GameMechBehaviours::MiniGames {

class MicroGameManager : public engine::Component, public Interfaces::LightAndShadowSettingsFields {
public:
    using MiniGameTypes = Managers::MiniGameTypes;
    using MicroGameTypes = Managers::MicroGameTypes;
    using AdResult = Tesselark::Quillgate::AdResult;

    static constexpr const char* NoVideoText = "No video available!";

    engine::Event<> Started;
    engine::Event<> Finished;

    // ---- What a micro game answers ----
    virtual bool HideRestartButton() const = 0;
    virtual bool HasOwnKeyCollectionImplementation() const = 0;
    virtual bool HasOwnRestartSystem() const = 0;
    virtual void OnJustBeforeMicroGameActivated() = 0;
    virtual void OnJustAfterMicroGameActivated() = 0;
    virtual void OnJustBeforeMicroGameDeActivated() = 0;
    virtual void OnJustAfterMicroGameDeActivated() = 0;
    virtual void HandleRewardedButtonEvent() = 0;
    virtual void HandleNoThanksButtonEvent() = 0;
    virtual void SetButtonsActive() = 0;
    virtual void SetButtonsDeactive() = 0;
    // The base deactivates at once; animated micro games close first.
    virtual void HandleMicroGameClosing(bool rewardedWatched);
    // Asked of the template, before any instance exists.
    virtual bool CheckMicroGameCanBeOpened(bool hasRewardedObjects, MiniGameTypes miniType,
                                           bool frontMicroGame, bool is2D, bool is3D, int prize,
                                           bool restarded);
    // The rewarded and no-thanks buttons call these.
    virtual void OnRewardedPressed();
    virtual void OnRewardedAdWatched(std::string unitid, std::string from, AdResult result);
    virtual void OnNoThanksClicked();

    // ---- For the runner ----
    void ActivateMicroGame(MiniGameTypes type);
    // Also called by concrete micro games when their closing animation ends.
    void DeActivateMicroGame();

    MicroGameTypes MicroGameType() const { return _microGameType; }
    MiniGameTypes MiniGameType() const { return _miniGameType; }
    bool IsDrawnIn2D() const { return Is2DGame; }
    engine::Camera* MicroGameCamera() const { return _camera.Get(); }
    engine::ui::Canvas* MicroGameCanvas() const { return _canvas.Get(); }
    // The minigame kind's name followed by this kind's name ("DrawEscapeMysteryBox").
    std::string Placement() const;
    // Between ActivateMicroGame and DeActivateMicroGame.
    bool IsShown() const { return _isShown; }

    // ---- Scene data ----
    MicroGameTypes _microGameType = MicroGameTypes::MysteryBox;
    bool Is2DGame = false;
    engine::Ref<engine::Camera> _camera;
    engine::Ref<engine::ui::Canvas> _canvas;

protected:
    // Sends a button event with "LevelIndex" and "LevelTag" of the running level.
    static void SendButtonEvent(const std::string& name);
    // The selected item becomes Unlock and `item` Selected; others stay.
    void SelectItem(int item);

    bool _isFinished = false;
    MiniGameTypes _miniGameType = MiniGameTypes::WobbleThief;

private:
    void CopyOverridesOfRunningMiniGame();
    void AttachAdOutcome();
    void DetachAdOutcome();

    bool _isShown = false;
    bool _adOutcomeAttached = false;
};

} // namespace GameMechBehaviours::MiniGames
