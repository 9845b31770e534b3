#pragma once
// The single entry of the main scene. On creation it configures the engine,
// parses the level order, hooks the game-flow events it handles itself and
// initialises the managers in one fixed order. Because a static event calls
// its handlers in attach order, that order is also the order in which the
// managers react to every shared event (at a level's end the level-end popup
// opens before the money is saved). The first minigame is running when the
// initialisation returns. Afterwards GameManager is the registry through
// which every component reaches the managers.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/Managers/LevelCompletionParameters.h"

namespace Managers {
class AssetsManager;
class GameDataManager;
class LevelManager;
class UIManager;
class MiniGameSystemManager;
class MicroGameSystemManager;
class RewardedKeysManager;
class RateUsManager;
class TutorialManager;
class RewardedObjectManager;
} // namespace Managers

class GameManager : public engine::Component {
public:
    static constexpr int TargetFrameRate = 60;

    // Out of line, so only code linking the game floor can ask for it.
    static GameManager* Instance();
    // Valid once the main scene's creation callbacks have run; null without a GameManager.
    static Managers::UIManager* UIManager();
    static Managers::LevelManager* LevelManager();
    static Managers::GameDataManager* GameDataManager();
    static Managers::AssetsManager* AssetsManager();
    static Managers::MiniGameSystemManager* MiniGameSystemManager();
    static Managers::MicroGameSystemManager* MicroGameSystemManager();
    static Managers::TutorialManager* TutorialManager();
    static Managers::RewardedKeysManager* RewardedKeysManager();
    static Managers::RewardedObjectManager* RewardedObjectManager();

    // False until the first initialisation has parsed the level order; then
    // true for the life of the process. A minigame started without a
    // GameManager (the test harness) sees false and skips every micro game.
    static bool Initialized() { return _initialized; }

    void Awake() override;
    void OnDestroy() override;

    // The whole initialisation; runs once (a second call does nothing). A
    // manager whose reference is missing is logged and skipped.
    void InitializeManagers();
    void RegisterToGamePlayEventsBeforeInitialization();
    void OnFetchingCompleted(bool fetched);

    void OnNextLevelClicked();
    void OnLevelSessionCompleted(Managers::LevelCompletionParameters parameters);
    void OnLevelSessionStarted();
    void OnFrontMicroGameStarted();
    void OnFrontMicroGameFinished();
    void OnEndMicroGameStarted();
    void OnEndMicroGameFinished();

    // As a fresh process has it: no instance, not initialised (harness only).
    static void ResetStaticState();

    // Scene data: the ten managers.
    engine::Ref<Managers::AssetsManager> _assetsManager;
    engine::Ref<Managers::GameDataManager> _gameDataManager;
    engine::Ref<Managers::LevelManager> _levelManager;
    engine::Ref<Managers::UIManager> _uIManager;
    engine::Ref<Managers::MiniGameSystemManager> _miniGameSystemManager;
    engine::Ref<Managers::MicroGameSystemManager> _microGameSystemManager;
    engine::Ref<Managers::RewardedKeysManager> _rewardedKeysManager;
    engine::Ref<Managers::RateUsManager> _rateUsManager;
    engine::Ref<Managers::TutorialManager> _tutorialManager;
    engine::Ref<Managers::RewardedObjectManager> _rewardedObjectManager;

private:
    static inline engine::Ref<GameManager> _instance;
    static inline bool _initialized = false;
    bool _managersInitialized = false;
};
