#pragma once
// Turns the level order into an endless sequence of level sessions: keeps the
// playable list, loads the level at an index (wrapping around the list),
// builds a fresh session record, has the minigame runner start the level's
// minigame, and relays the runner's events as its own static level events.
//
// Session is the one place where anything reads the running level. The
// services SDK finds this class as "Managers.LevelManager" and the view as
// "Managers.LevelManager+SessionData", which has no "IsMiniGame" property:
// that absence tells it to hook the runner's "MiniGameStarted".
//
// Every level event raised through a relay happens at most once per load
// (restarts included): each load replaces the one-shot relays of the last.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/Level/LevelData.h"
#include "game/Level/LevelIDs.h"
#include "game/Managers/LevelCompletionParameters.h"
#include "game/Managers/MiniGameTypes.h"
#include "game/MiniGames/FeedbackType.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Managers {

class LevelManager : public engine::Component {
public:
    using LevelIDs = GameMechBehaviours::Level::Enums::LevelIDs;
    using LevelData = GameMechBehaviours::Level::LevelData;
    using FeedbackType = UI::Panels::FeedbackType;
    using CompletionParameters = LevelCompletionParameters;

    static constexpr std::string_view NoLevelsFoundError = "No Levels Found!";
    static constexpr std::string_view MiniGamePlayedKeyPrefix = "MiniGamePlayed_";

    // One per level load.
    struct PrivateSessionData {
        std::optional<MiniGameTypes> MiniGameType;
        LevelIDs CurrentLevelId = LevelIDs::Aa;
        int CurrentLevelIndex = 0; // as played, not wrapped
        int ThisLevelShreddedMoneyCount = 0;
        int ThisLevelPlacedMoneyCount = 0;
        int MiniGameLevelIndex = 0;
        int Score = 0;
        int SecondaryScore = 0;
        int MoneyCount = 0;
        bool IsPrimaryMoneyBubbledLevel = false;
        bool IsSecondaryMoneyBubbledLevel = false;
        bool IsKeyUsingLevel = false;
        bool HasPlayedThisMiniGameBefore = false;
        std::string GameDescription;
        std::string GameType; // the game letter code
        // Position in the playable list, and the level-order token it came from
        // (the micro-game orders are read at the token).
        int ModdedLevelIndex = 0;
        int LevelOrderIndex = -1;
    };

    // The read-only view of the running session: one object that always shows
    // whatever session is current.
    class SessionData {
    public:
        explicit SessionData(engine::Ref<LevelManager> owner) : _owner(owner) {}
        LevelIDs CurrentLevelID() const { return D().CurrentLevelId; }
        int CurrentLevelIndex() const { return D().CurrentLevelIndex; }
        // The number a player sees (index + 1), pinned at the int limit.
        int LevelNumber() const;
        int ModdedLevelIndex() const { return D().ModdedLevelIndex; }
        int CurrentLevelSessionShreddedCount() const { return D().ThisLevelShreddedMoneyCount; }
        int CurrentLevelSessionPlacedCount() const { return D().ThisLevelPlacedMoneyCount; }
        int CurrentLevelSessionStartMoneyCount() const { return D().MoneyCount; }
        MiniGameTypes MiniGameType() const { return D().MiniGameType.value_or(MiniGameTypes(0)); }
        int Score() const { return D().Score; }
        int SecondaryScore() const { return D().SecondaryScore; }
        int MiniGameLevelIndex() const { return D().MiniGameLevelIndex; }
        bool IsPrimaryMoneyBubbledLevel() const { return D().IsPrimaryMoneyBubbledLevel; }
        bool IsSecondaryMoneyBubbledLevel() const { return D().IsSecondaryMoneyBubbledLevel; }
        bool IsKeyUsingLevel() const { return D().IsKeyUsingLevel; }
        bool HasPlayedThisMiniGameBefore() const { return D().HasPlayedThisMiniGameBefore; }
        std::string GameDescription() const { return D().GameDescription; }
        std::string GameType() const { return D().GameType; }
        int CurrentLevelSessionMoneysLeftCount() const {
            return CurrentLevelSessionStartMoneyCount() - CurrentLevelSessionPlacedCount() -
                   CurrentLevelSessionShreddedCount();
        }
        // The level-order token the running level came from (-1 when unknown).
        int LevelOrderIndex() const { return D().LevelOrderIndex; }
        bool IsValid() const;

    private:
        const PrivateSessionData& D() const;
        engine::Ref<LevelManager> _owner;
    };

    // ---- Static events (handlers run in attach order) ----
    static inline engine::Event<bool> LevelDataLoaded; // restarted
    static inline engine::Event<> LevelSessionStarted;
    static inline engine::Event<> FrontMicroGameStarted;
    static inline engine::Event<> FrontMicroGameFinished;
    static inline engine::Event<> EndMicroGameStarted;
    static inline engine::Event<> EndMicroGameFinished;
    static inline engine::Event<CompletionParameters> LevelSessionCompleted;
    static inline engine::Event<> LevelRestarted;
    static inline engine::Event<> MoneyCountChanged; // declared for listeners; never raised here
    static inline engine::Event<int, FeedbackType> Scored;
    static inline engine::Event<int, FeedbackType> SecondaryScored;
    static inline engine::Event<int, bool, FeedbackType> NonMiniGameRelatedScoreUpdated;
    static inline engine::Event<int, bool, FeedbackType> NonMiniGameRelatedSecondaryScoreUpdated;

    // The running session; null before the first load (and when no level exists).
    static SessionData* Session();
    static LevelManager* Instance() { return _instance.Get(); }

    // Called once by GameManager.
    void Initialize();
    bool IsInitialized() const { return _isInitialized; }
    // Any index from 0; wrapped modulo the playable count. A level whose
    // minigame cannot start is logged and passed over: the index after it is
    // saved and loaded, until one starts (or every playable level failed).
    void LoadLevel(int levelIndex, bool restarted);
    void LoadNextLevel();
    MiniGameTypes GetNextMiniGameType() const;
    int PlayableLevelCount() const { return int(_levels.size()); }
    const LevelData& CurrentLevelData() const { return _currentLevelData; }

    // Handlers.
    void OnLevelSessionCompleted(CompletionParameters parameters);
    void OnRestartLevelClicked();
    void OnMiniGameScored(int score, FeedbackType feedback);
    void OnMiniGameSecondaryScored(int score, FeedbackType feedback);
    void OnMiniGameRestartedWithoutOwnRestartOption();
    void OnMiniGameRestartedWithHasOwnRestartOption();
    void OnRealScoreUpdated(int changeAmount, bool showTextChange, FeedbackType feedback);
    void OnRealSecondaryScoreUpdated(int changeAmount, bool showTextChange, FeedbackType feedback);

    void OnDestroy() override;

    // Scene data: every authored level record, in any order. Initialize
    // replaces it with the playable list.
    std::vector<LevelData> _levels;

private:
    void ReplaceRelays();
    void DetachRelays();
    void RelayMiniGameStarted(MiniGameTypes type);
    void RelayMiniGameFinished(MiniGameTypes type, CompletionParameters parameters);
    void RelayFrontMicroGameStarted(MiniGameTypes type);
    void RelayFrontMicroGameFinished(MiniGameTypes type);
    void RelayEndMicroGameStarted(MiniGameTypes type);
    void RelayEndMicroGameFinished(MiniGameTypes type);
    void Restart();
    void LoadOne(int levelIndex, bool restarted);
    void OnMiniGameCouldNotStart(MiniGameTypes type);

    static inline engine::Ref<LevelManager> _instance;
    static inline std::unique_ptr<SessionData> _session;

    LevelData _currentLevelData;
    std::optional<PrivateSessionData> _currentSession;
    std::vector<int> _levelOrderIndexes; // per playable entry: its level-order token
    bool _isInitialized = false;
    bool _initializeCalled = false;
    bool _startFailed = false;

    engine::Subscription _relayStarted;
    engine::Subscription _relayFinished;
    engine::Subscription _relayFrontStarted;
    engine::Subscription _relayFrontFinished;
    engine::Subscription _relayEndStarted;
    engine::Subscription _relayEndFinished;
};

} // namespace Managers
