/*
 * Keeps one run in a function-local static and builds a scene from it: a sun, the assets manager,
 * the minigame's template, and a harness object carrying a stepper and a manipulator. The stepper
 * hears the minigame end, reports the result, moves the run's position on and loads the same scene
 * again, whose builder then reads the new position. That position lives outside the scene so that
 * it survives the load. PrepareMiniGameRun has to come before the first load, since it registers
 * the scene and fills in the run.
 */
#include "content/MiniGameScene.h"

#include "content/LevelRecords.h"
#include "content/MiniGameContent.h"
#include "content/placeholder/PlaceholderTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/log/Log.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "game/Managers/AssetsManager.h"
#include "game/MiniGames/MiniGameManager.h"
#include "game/MiniGames/Template/Manipulator.h"

#include <algorithm>
#include <set>

namespace heist::content {

namespace {

struct RunState {
    MiniGameRun Run;
    size_t Next = 0;
};

RunState& State() {
    static RunState s;
    return s;
}

// Hears the minigame's end and moves on to the next level of the run.
class MiniGameRunStepper : public engine::Component {
public:
    engine::Ref<GameMechBehaviours::MiniGames::MiniGameManager> Game;
    int Level = 0;

    // Without a game nothing is attached, so the run would stay on its level.
    void Awake() override {
        auto* game = Game.Get();
        if (!game) return;
        game->Finished.Attach(this, &MiniGameRunStepper::OnFinished);
        game->RestartedInternally.Attach(this, &MiniGameRunStepper::OnRestarted);
    }

    void OnFinished(bool won, std::optional<QG_AnalyticsUtility::Parameters>) {
        auto& s = State();
        // The callback gets the minigame level index, not the position in the list, and runs
        // before that position moves.
        if (s.Run.OnLevelEnd) s.Run.OnLevelEnd(Level, won);
        // With three levels the position goes 0, 1, 2, 0. An empty list leaves it at 0, and level
        // 0 plays again each time.
        if (!s.Run.Levels.empty()) s.Next = (s.Next + 1) % s.Run.Levels.size();
        engine::SceneManager::LoadScene(MiniGameSceneName);
    }
    // A minigame without its own restart plays its level again from the start.
    void OnRestarted() {
        // Next is left alone here, so the reload builds the same level. A game with its own
        // restart system is not reloaded.
        if (auto* game = Game.Get(); game && !game->HasOwnRestartSystem())
            engine::SceneManager::LoadScene(MiniGameSceneName);
    }
};

void BuildMiniGameScene() {
    auto& s = State();
    // With Levels {4, 7} and Next at 1 this gives level 7.
    int level = s.Run.Levels.empty() ? 0 : s.Run.Levels[s.Next];

    engine::GameObject* sunObject = engine::GameObject::Create("Sun");
    sunObject->GetTransform()->SetEulerAngles(engine::Vector3(50, -30, 0));
    engine::RenderSettings::Sun = sunObject->AddComponent<engine::Light>();

    // The haptic timers live on the assets manager's object, as in the main scene.
    engine::GameObject::Create("AssetsManager")->AddComponent<Managers::AssetsManager>()->Initialize();

    engine::Template t = s.Run.Template ? s.Run.Template : MiniGameTemplateOf(s.Run.Kind);
    engine::Ref<engine::GameObject> root = engine::Instantiate(t);
    auto* game = root ? root->GetComponent<GameMechBehaviours::MiniGames::MiniGameManager>() : nullptr;
    if (!game) {
        engine::Log::Error("no template for minigame {0}", s.Run.Template
                                                               ? s.Run.Template.Name()
                                                               : std::string(Managers::NameOf(s.Run.Kind)));
        return;
    }
    engine::GameObject* harness = engine::GameObject::Create("Manipulator");
    auto* stepper = harness->AddComponent<MiniGameRunStepper>();
    stepper->Game = game;
    stepper->Level = level;
    auto* manipulator = harness->AddComponent<GameMechBehaviours::MiniGames::Template::Manipulator>();
    manipulator->_manager = game;
    manipulator->_miniGameLevelIndex = level;
}

} // namespace

std::vector<int> LevelsOfKind(Managers::MiniGameTypes kind) {
    // The set drops duplicates and sorts: records with levels 3, 1, 3 give {1, 3}.
    std::set<int> levels;
    for (auto& record : BuiltInLevelRecords())
        if (record.MiniGameType() == kind) levels.insert(record.MiniGameLevel());
    if (levels.empty()) return {0};
    return std::vector<int>(levels.begin(), levels.end());
}

void PrepareMiniGameRun(MiniGameRun run) {
    // Replaces any earlier run whole and starts again from the first level of the list.
    State() = RunState{std::move(run), 0};
    engine::SceneManager::RegisterScene(MiniGameSceneName, BuildMiniGameScene);
}

} // namespace heist::content
