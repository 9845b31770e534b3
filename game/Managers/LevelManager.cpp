/*
 * Builds the playable levels from the configured order, loads one at a time and passes the
 * minigame runner's events on as level events. LoadLevel calls LoadOne, which fills a new session
 * record, renews the one-shot relays and raises LevelDataLoaded; if a failed start is reported
 * meanwhile, the loop moves on to the next index. The session score begins at the stored total and
 * follows both minigame scoring and GameDataManager's changes. GameDataManager has to be
 * initialized first, since the first level index comes from there.
 */
#include "game/Managers/LevelManager.h"

#include "ads/QG_AdUtility.h"
#include "engine/log/Log.h"
#include "engine/store/Store.h"
#include "game/Config/GameConfig.h"
#include "game/GameManager.h"
#include "game/Managers/GameDataManager.h"
#include "game/Managers/MiniGameSystemManager.h"
#include "game/Utilities/SaturatingMath.h"
#include "screens/Panels/GamePanelUI.h"
#include "screens/Tutorial/TutorialManager.h"

#include <set>

namespace Managers {

namespace {
// Defaults for reads through the view when no session runs; static, because D returns a reference
// to it.
const LevelManager::PrivateSessionData& EmptySession() {
    static const LevelManager::PrivateSessionData empty;
    return empty;
}
} // namespace

bool LevelManager::SessionData::IsValid() const {
    auto* owner = _owner.Get();
    return owner && owner->_currentSession.has_value();
}

const LevelManager::PrivateSessionData& LevelManager::SessionData::D() const {
    auto* owner = _owner.Get();
    return owner && owner->_currentSession ? *owner->_currentSession : EmptySession();
}

int LevelManager::SessionData::LevelNumber() const {
    return Utilities::LevelNumberOf(D().CurrentLevelIndex);
}

LevelManager::SessionData* LevelManager::Session() {
    if (!_session || !_session->IsValid()) return nullptr;
    return _session.get();
}

void LevelManager::Initialize() {
    // The playable list is built from the authored one once; a second call
    // would build it from itself.
    if (_initializeCalled) return;
    _initializeCalled = true;
    _instance = this;

    std::vector<LevelData> playable;
    std::vector<int> tokens;
    std::vector<LevelIDs> order = GameConfig::LevelOrder();
    std::set<int> reported;
    // One entry per place in the order, so a level listed twice is played twice. With order A, B,
    // C and no record for B, the list becomes A, C and the tokens 0, 2.
    for (size_t i = 0; i < order.size(); ++i) {
        bool found = false;
        for (const LevelData& record : _levels) {
            if (record.LevelID() == order[i]) {
                playable.push_back(record);
                tokens.push_back(int(i));
                found = true;
                break;
            }
        }
        // The token is dropped; the others keep their own micro-game entries,
        // read at their token, not at their place in the shortened list.
        if (!found && reported.insert(int(order[i])).second)
            engine::Log::Warning("LevelManager: level {0} of the level order has no record; skipped",
                                 GameMechBehaviours::Level::Enums::NameOf(order[i]));
    }
    _levels = std::move(playable);
    _levelOrderIndexes = std::move(tokens);

    if (_levels.empty()) {
        // No handler is attached and no view is made, so Session stays null and IsInitialized
        // false.
        engine::Log::Error(NoLevelsFoundError);
        return;
    }

    LevelSessionCompleted.Attach(this, &LevelManager::OnLevelSessionCompleted);
    // Has to be attached before the LoadLevel call below, or a first level that fails to start
    // would go unnoticed.
    MiniGameSystemManager::MiniGameCouldNotStart.Attach(this, &LevelManager::OnMiniGameCouldNotStart);
    UI::Panels::GamePanelUI::RestartLevelClicked.Attach(this, &LevelManager::OnRestartLevelClicked);
    MiniGameSystemManager::MiniGameScored.Attach(this, &LevelManager::OnMiniGameScored);
    MiniGameSystemManager::MiniGameSecondaryScored.Attach(this, &LevelManager::OnMiniGameSecondaryScored);
    MiniGameSystemManager::MiniGameRestartedWithoutOwnRestartOption.Attach(
        this, &LevelManager::OnMiniGameRestartedWithoutOwnRestartOption);
    MiniGameSystemManager::MiniGameRestartedWithHasOwnRestartOption.Attach(
        this, &LevelManager::OnMiniGameRestartedWithHasOwnRestartOption);
    GameDataManager::RealScoreUpdated.Attach(this, &LevelManager::OnRealScoreUpdated);
    GameDataManager::RealSecondaryScoreUpdated.Attach(this, &LevelManager::OnRealSecondaryScoreUpdated);

    _session = std::make_unique<SessionData>(engine::Ref<LevelManager>(this));
    LoadLevel(GameDataManager::CurrentLevel(), false);
    _isInitialized = true;
}

void LevelManager::LoadLevel(int levelIndex, bool restarted) {
    if (_levels.empty()) {
        engine::Log::Error(NoLevelsFoundError);
        return;
    }
    if (levelIndex < 0) {
        engine::Log::Warning("LoadLevel({0}): a level index is never negative; loading level 0", levelIndex);
        levelIndex = 0;
    }
    // A level that cannot start would hold the player there for good (and
    // again on the next run): it is passed over and the index after it saved.
    for (int attempts = 1;; ++attempts) {
        // OnMiniGameCouldNotStart can set this while LoadOne raises its event, so it is cleared
        // first and tested right after. A failure reported later is not acted on.
        _startFailed = false;
        LoadOne(levelIndex, restarted);
        if (!_startFailed) break;
        engine::Log::Error("LevelManager: level {0} ({1}) could not start; skipped",
                           Utilities::LevelNumberOf(levelIndex),
                           GameMechBehaviours::Level::Enums::NameOf(_currentLevelData.LevelID()));
        GameDataManager::SaveSkippedLevel(levelIndex);
        // One try per playable level. With 3 levels and index 7, the tries are 7, 8 and 9, which
        // wrap to entries 1, 2 and 0; if these fail, index 10 has been saved.
        if (attempts >= int(_levels.size())) {
            engine::Log::Error("LevelManager: no level of the order can start");
            return;
        }
        levelIndex = Utilities::SaturatingAdd(levelIndex, 1);
        restarted = false;
    }
    QG_AdUtility::ShowInterstitialAd("");
}

void LevelManager::OnMiniGameCouldNotStart(MiniGameTypes) {
    // Only a note for the loop in LoadLevel: loading from here would nest a load inside the
    // LevelDataLoaded raise that is still running.
    _startFailed = true;
}

void LevelManager::LoadOne(int levelIndex, bool restarted) {
    // Needs a filled list and an index from 0 up, which LoadLevel ensures; a negative remainder
    // would be a bad list position. Index 12 with 5 levels gives entry 2.
    int modded = levelIndex % int(_levels.size());
    _currentLevelData = _levels[size_t(modded)];

    PrivateSessionData s;
    s.MiniGameType = _currentLevelData.MiniGameType();
    s.CurrentLevelId = _currentLevelData.LevelID();
    s.CurrentLevelIndex = levelIndex;
    s.MiniGameLevelIndex = _currentLevelData.MiniGameLevel();
    // The stored total lacks anything earned in an unfinished level: with 100 stored and 30
    // earned, a restart shows 100 again.
    s.Score = GameDataManager::Score();
    s.SecondaryScore = GameDataManager::SecondaryScore();
    s.GameType = GameMechBehaviours::Level::Enums::GameLetterCode(s.CurrentLevelId);
    s.IsPrimaryMoneyBubbledLevel = GameConfig::CanGameShowPrimaryMoneyBubble(s.GameType);
    s.IsSecondaryMoneyBubbledLevel = GameConfig::CanGameShowSecondaryMoneyBubble(s.GameType);
    s.IsKeyUsingLevel = GameConfig::CanGameShowCollectableKeys(s.GameType);
    // Read once here, so it stays false during the whole first play, even after
    // OnLevelSessionCompleted stores the mark.
    s.HasPlayedThisMiniGameBefore =
        engine::Store::GetInt(std::string(MiniGamePlayedKeyPrefix) + s.GameType, 0) > 0;
    s.GameDescription = GameConfig::GetMiniGameDescription(s.GameType);
    s.ModdedLevelIndex = modded;
    s.LevelOrderIndex = size_t(modded) < _levelOrderIndexes.size() ? _levelOrderIndexes[size_t(modded)] : -1;
    _currentSession = std::move(s);

    // Session and relays are in place before the event, so listeners read the new level and a
    // minigame that starts during the raise is still relayed.
    ReplaceRelays();
    LevelDataLoaded.Raise(restarted);
}

void LevelManager::LoadNextLevel() {
    if (!_currentSession) return;
    LoadLevel(Utilities::SaturatingAdd(_currentSession->CurrentLevelIndex, 1), false);
}

MiniGameTypes LevelManager::GetNextMiniGameType() const {
    if (_levels.empty()) return MiniGameTypes(0);
    // A peek that loads nothing: with 3 levels and index 5 running, the next is 6, which wraps to
    // entry 0. Without a session it is entry 0 too.
    int next = _currentSession ? Utilities::SaturatingAdd(_currentSession->CurrentLevelIndex, 1) : 0;
    return _levels[size_t(next % int(_levels.size()))].MiniGameType();
}

// ---- Relays ----

void LevelManager::DetachRelays() {
    MiniGameSystemManager::MiniGameStarted.Detach(_relayStarted);
    MiniGameSystemManager::MiniGameFinished.Detach(_relayFinished);
    MiniGameSystemManager::FrontMicroGameStarted.Detach(_relayFrontStarted);
    MiniGameSystemManager::FrontMicroGameFinished.Detach(_relayFrontFinished);
    MiniGameSystemManager::EndMicroGameStarted.Detach(_relayEndStarted);
    MiniGameSystemManager::EndMicroGameFinished.Detach(_relayEndFinished);
    _relayStarted = _relayFinished = _relayFrontStarted = _relayFrontFinished = _relayEndStarted =
        _relayEndFinished = {};
}

void LevelManager::ReplaceRelays() {
    // After a restart in mid-level the old finish relay is still attached; left there, one finish
    // would raise LevelSessionCompleted twice.
    DetachRelays();
    _relayStarted = MiniGameSystemManager::MiniGameStarted.Attach(this, &LevelManager::RelayMiniGameStarted);
    _relayFinished =
        MiniGameSystemManager::MiniGameFinished.Attach(this, &LevelManager::RelayMiniGameFinished);
    _relayFrontStarted =
        MiniGameSystemManager::FrontMicroGameStarted.Attach(this, &LevelManager::RelayFrontMicroGameStarted);
    _relayFrontFinished = MiniGameSystemManager::FrontMicroGameFinished.Attach(
        this, &LevelManager::RelayFrontMicroGameFinished);
    _relayEndStarted =
        MiniGameSystemManager::EndMicroGameStarted.Attach(this, &LevelManager::RelayEndMicroGameStarted);
    _relayEndFinished =
        MiniGameSystemManager::EndMicroGameFinished.Attach(this, &LevelManager::RelayEndMicroGameFinished);
}

void LevelManager::RelayMiniGameStarted(MiniGameTypes) {
    MiniGameSystemManager::MiniGameStarted.Detach(std::exchange(_relayStarted, {}));
    LevelSessionStarted.Raise();
}

void LevelManager::RelayMiniGameFinished(MiniGameTypes, CompletionParameters parameters) {
    // The handle is emptied and detached before the raise, because a listener may load the next
    // level, which attaches a new relay; detaching afterwards would remove that one.
    MiniGameSystemManager::MiniGameFinished.Detach(std::exchange(_relayFinished, {}));
    LevelSessionCompleted.Raise(parameters);
}

void LevelManager::RelayFrontMicroGameStarted(MiniGameTypes) {
    MiniGameSystemManager::FrontMicroGameStarted.Detach(std::exchange(_relayFrontStarted, {}));
    FrontMicroGameStarted.Raise();
}

void LevelManager::RelayFrontMicroGameFinished(MiniGameTypes) {
    MiniGameSystemManager::FrontMicroGameFinished.Detach(std::exchange(_relayFrontFinished, {}));
    FrontMicroGameFinished.Raise();
}

void LevelManager::RelayEndMicroGameStarted(MiniGameTypes) {
    MiniGameSystemManager::EndMicroGameStarted.Detach(std::exchange(_relayEndStarted, {}));
    EndMicroGameStarted.Raise();
}

void LevelManager::RelayEndMicroGameFinished(MiniGameTypes) {
    MiniGameSystemManager::EndMicroGameFinished.Detach(std::exchange(_relayEndFinished, {}));
    EndMicroGameFinished.Raise();
}

// ---- Handlers ----

void LevelManager::Restart() {
    if (!_currentSession) return;
    int index = _currentSession->CurrentLevelIndex;
    // Raised before the load, so that GameDataManager drops the unsaved earnings first and nothing
    // scored in the new attempt is lost with them.
    LevelRestarted.Raise();
    LoadLevel(index, true);
}

void LevelManager::OnRestartLevelClicked() {
    Restart();
}

void LevelManager::OnMiniGameRestartedWithoutOwnRestartOption() {
    Restart();
}

void LevelManager::OnMiniGameRestartedWithHasOwnRestartOption() {
    // No level is loaded here and the relays are not renewed: LevelSessionStarted, once raised,
    // does not come again for this load.
    LevelRestarted.Raise();
}

void LevelManager::OnMiniGameScored(int score, FeedbackType feedback) {
    // Updated before the raise, so a Scored listener reads the new sum. GameDataManager holds the
    // same points in its session counter until the level completes.
    if (_currentSession) _currentSession->Score = Utilities::SaturatingAdd(_currentSession->Score, score);
    Scored.Raise(score, feedback);
}

void LevelManager::OnMiniGameSecondaryScored(int score, FeedbackType feedback) {
    if (_currentSession)
        _currentSession->SecondaryScore = Utilities::SaturatingAdd(_currentSession->SecondaryScore, score);
    SecondaryScored.Raise(score, feedback);
}

// Adds the change instead of copying the stored total, which lacks the running level's points:
// with 100 stored at load, 30 earned and a chest of 50, the session shows 180 while 150 is stored;
// completion then stores 180 as well.
void LevelManager::OnRealScoreUpdated(int changeAmount, bool showTextChange, FeedbackType feedback) {
    if (_currentSession)
        _currentSession->Score = Utilities::SaturatingAdd(_currentSession->Score, changeAmount);
    NonMiniGameRelatedScoreUpdated.Raise(changeAmount, showTextChange, feedback);
}

void LevelManager::OnRealSecondaryScoreUpdated(int changeAmount, bool showTextChange, FeedbackType feedback) {
    if (_currentSession)
        _currentSession->SecondaryScore =
            Utilities::SaturatingAdd(_currentSession->SecondaryScore, changeAmount);
    NonMiniGameRelatedSecondaryScoreUpdated.Raise(changeAmount, showTextChange, feedback);
}

void LevelManager::OnLevelSessionCompleted(CompletionParameters) {
    if (auto* tutorial = GameManager::TutorialManager()) tutorial->HideHand();
    // LoadOne reads this key back, so both places must build it alike. Levels with the same letter
    // code share the mark, won or lost.
    if (_currentSession && !_currentSession->HasPlayedThisMiniGameBefore)
        engine::Store::SetInt(std::string(MiniGamePlayedKeyPrefix) + _currentSession->GameType, 1);
}

void LevelManager::OnDestroy() {
    DetachRelays();
    // The instance slot and the session view are static, so an instance that is no longer the
    // current one must leave them to its successor.
    if (_instance.Get() == this) {
        _instance.Reset();
        _session.reset();
    }
}

} // namespace Managers
