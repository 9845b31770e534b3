#pragma once
// The key road. On levels that use keys the key bubble floats over the level
// from the start of the minigame proper; popping it (or the level's end,
// which pops it) flies a key into the slots and saves it. The third saved key
// stops the game and opens the chest room; a level end that brought that key
// goes on 1 s after the room has closed. At most one key per level: the
// saved per-level counter, which survives restarts, says it was collected.
//
// Delayed calls hold Refs. The room always closes and time always restarts;
// what touches a minigame (the bubble's opening, its camera and canvas, a
// held finish) acts only on the minigame that was current when it was asked
// for, and is dropped once another one runs.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/Managers/LevelCompletionParameters.h"
#include "game/Utilities/TweenWrapper.h"

#include <functional>
#include <string_view>

namespace GameMechBehaviours::Interfaces {
class ILightAndShadowSettingsOverridable;
}
namespace GameMechBehaviours::MetaMiniGames::ChestOpening {
class ChestOpeningMetaMiniGameManager;
}
namespace GameMechBehaviours::MiniGames {
class MiniGameManager;
}
namespace UI::Overlays::Floating3DItemOverlayUIElements {
class Floating3DItemOverlayUIElement;
}

namespace Managers {

class RewardedKeysManager : public engine::Component {
public:
    using ChestRoom = GameMechBehaviours::MetaMiniGames::ChestOpening::ChestOpeningMetaMiniGameManager;

    static constexpr std::string_view THISLEVELCOLLECTEDKEYCOUNT = "THISLEVELCOLLECTEDKEYCOUNT";
    static constexpr std::string_view ChestRoomCloseEvent = "UI_Screen_ChestRoom_Close";
    static constexpr int KeysForChestRoom = 3;
    static constexpr float ChestRoomSwitchSeconds = 0.5f;
    static constexpr float HeldFinishSeconds = 1.0f;

    static inline engine::Event<> RewardedGameOpening;
    static inline engine::Event<> RewardedGameOpened;
    // The chest room, whose render overrides apply while it is up.
    static inline engine::Event<GameMechBehaviours::Interfaces::ILightAndShadowSettingsOverridable*>
        ChestMiniGameOpening;
    static inline engine::Event<> RewardedGameClosed;
    static inline engine::Event<> BubblePopped;

    static RewardedKeysManager* Instance() { return _instance.Get(); }

    // Money from chests opened with keys (not videos), over the whole run.
    static int SessionScoreOnlyNonRewarded() { return _sessionScoreOnlyNonRewarded; }
    static void SetSessionScoreOnlyNonRewarded(int v) { _sessionScoreOnlyNonRewarded = v; }
    static int SessionSecondaryScoreOnlyNonRewarded() { return _sessionSecondaryScoreOnlyNonRewarded; }
    static void SetSessionSecondaryScoreOnlyNonRewarded(int v) { _sessionSecondaryScoreOnlyNonRewarded = v; }

    static int CollectedKeyCountOnThisLevel();
    static bool ThisLevelKeysAreEnabled();
    static ChestRoom* ChestOpeningMetaMiniGameManager();

    enum class RoomState { Closed, Opening, Open, Closing };
    RoomState ChestRoomState() const { return _roomState; }

    // Called once by GameManager.
    void Initialize();
    // The key check at the end of a play; runs onChecked now or later.
    static void CheckKeysAndDo(std::function<void()> onChecked);
    // Reopens the key bubble if this level's key is still due.
    void ReopenKeyLayer();
    void OpenChestGame();
    void CloseChestGame();
    static bool IsThisLevelCollected();

    void
    OnRewardedKeyBubblePopped(UI::Overlays::Floating3DItemOverlayUIElements::Floating3DItemOverlayUIElement*);
    void OnMiniGameInGameKeyCollected(engine::Vector3 screenPosition, engine::Quaternion rotation);
    void OnKeyCountUpdated();
    void OnLevelSessionStarted() {}
    void OnFrontMicroGameFinishedOrNeverOpened();
    void OnLevelSessionCompleted(LevelCompletionParameters parameters);
    void OnChestOpened(int amount, bool isRewarded, bool gainPrimaryScore);
    void OnChestGameFinished();

    void Start() override;
    void OnDestroy() override;

    // Scene data.
    engine::Ref<ChestRoom> _heavenchestOpeningMetaMiniGameManager;

private:
    static bool IsKeyDue();
    // The minigame's camera object and canvas, hidden under the room.
    static void ShowMiniGame(GameMechBehaviours::MiniGames::MiniGameManager* miniGame, bool shown);

    static inline engine::Ref<RewardedKeysManager> _instance;
    static inline int _sessionScoreOnlyNonRewarded = 0;
    static inline int _sessionSecondaryScoreOnlyNonRewarded = 0;

    bool _initialized = false;
    RoomState _roomState = RoomState::Closed;
    engine::Ref<ChestRoom> _currentChestOpeningMetaMiniGameManager;
    // The minigame the room opened over.
    engine::Ref<GameMechBehaviours::MiniGames::MiniGameManager> _coveredMiniGame;
    Utilities::TweenWrapper _transformSyncWrapper;
};

} // namespace Managers
