// WaterPipe's authored grids and the loader's rules, and the built template:
// straights look the same after a half turn, nothing is a cross, every grid
// has enough pieces to shuffle; the scripted player solves every grid.
#include "content/HeistContent.h"
#include "content/minigames/WaterPipe/WaterPipeLevelData.h"
#include "content/minigames/WaterPipe/WaterPipeScriptedPlayer.h"
#include "content/minigames/WaterPipe/WaterPipeTemplates.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/Config/GameConfig.h"
#include "game/GameManager.h"
#include "game/MiniGames/Template/Manipulator.h"
#include "minigames/WaterPipe/PipeCellBehaviour.h"
#include "minigames/WaterPipe/WaterPipeLevelBehaviour.h"
#include "minigames/WaterPipe/WaterPipeMinigameManager.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace heist::testing {
namespace {

namespace WPC = heist::content::waterpipe;
namespace WP = GameMechBehaviours::MiniGames::WaterPipe;

// Checks WaterPipe from its grid texts up to a finished game. The data tests look at the sizes of
// the shipped grids and at the errors ParseLevel gives for broken ones. The fixture then builds
// the real template with a Manipulator that picks the level, and its test compares the built pipes
// with the parsed plan before the scripted player solves the grid. SetUp, Start and Play have to
// run in that order, since Start creates the player that Play steps.
TEST(WaterPipeContent, TheGridsAreAThreeByThreeAndTwoFourByFours) {
    ASSERT_EQ(WPC::Levels().size(), WPC::LevelFiles().size()) << "a grid failed to load (see the log)";
    // One entry for each level in load order, used for columns and rows alike; a new grid needs
    // its size added here.
    const int sizes[] = {3, 4, 4};
    for (size_t i = 0; i < WPC::Levels().size(); ++i) {
        EXPECT_EQ(WPC::Levels()[i].Columns, sizes[i]);
        EXPECT_EQ(int(WPC::Levels()[i].Rows.size()), sizes[i]);
    }
}

TEST(WaterPipeContent, BadGridsAreRejectedWithTheirFault) {
    struct Case {
        const char* name;
        const char* text;
        const char* fault;
    };
    // A piece is written as its letter and its angle, so L45 is an L at 45 degrees, which is no
    // quarter turn. The other rows are as small as their fault allows: "I0 L0" has two pieces
    // where three are needed.
    const Case cases[] = {
        {"a cross", R"({"name":"t","rows":["I0 +0 L0"]})", "4-way cross"},
        {"too few pieces", R"({"name":"t","rows":["I0 L0"]})", "at least 3"},
        {"an odd angle", R"({"name":"t","rows":["I0 L45 T0"]})", "0, 90, 180 or 270"},
        {"an unknown piece", R"({"name":"t","rows":["I0 Q0 T0"]})", "I, L or T"},
        {"ragged rows", R"({"name":"t","rows":["I0 L0 T0","I0"]})", "as many pieces"},
        {"no rows", R"({"name":"t","rows":[]})", "rows"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto result = WPC::ParseLevel(c.text, "test.json");
        EXPECT_FALSE(result.Ok());
        // Any one of the errors may carry the expected words, so a text that draws several
        // complaints still passes.
        bool named = std::any_of(result.Errors.begin(), result.Errors.end(),
                                 [&](const std::string& e) { return e.find(c.fault) != std::string::npos; });
        EXPECT_TRUE(named) << (result.Errors.empty() ? std::string("no error") : result.Errors.front());
    }
}

// Without the template or its manager no Manipulator is made, and the assertion in Start stops on
// the missing game.
inline void BuildWaterPipeScene(int level) {
    engine::Ref<engine::GameObject> root =
        engine::Instantiate(engine::Template::Find(WPC::MiniGameTemplateName));
    auto* game = root ? root->GetComponent<WP::WaterPipeMinigameManager>() : nullptr;
    if (!game) return;
    auto* manipulator = engine::GameObject::Create("Manipulator")
                            ->AddComponent<GameMechBehaviours::MiniGames::Template::Manipulator>();
    manipulator->_manager = game;
    manipulator->_miniGameLevelIndex = level;
}

class WaterPipeAlone : public ::testing::Test {
public:
    void SetUp() override {
        GameConfig::ResetToDefaults();
        GameManager::ResetStaticState();
        _engine = std::make_unique<EngineHarness>();
        content::RegisterAll();
    }
    void TearDown() override {
        // Dropped before the engine, because it was built on a reference to the manager in the
        // engine's scene.
        _player.reset();
        _engine.reset();
        GameConfig::ResetToDefaults();
        GameManager::ResetStaticState();
    }
    void Start(int level) {
        // The level is captured by value, so the stored scene builder does not depend on this
        // call's argument staying alive.
        engine::SceneManager::RegisterScene("WaterPipeAlone", [level] { BuildWaterPipeScene(level); });
        engine::SceneManager::LoadSceneNow("WaterPipeAlone");
        ASSERT_NE(Game(), nullptr);
        // Listening begins before the first frame is stepped, and the player is created after it.
        Game()->Finished.Attach([this](bool won, auto) { _finished = won; });
        // Amounts are added up, so the test checks the level's total and not the number of scoring
        // events.
        Game()->Scored.Attach([this](int amount, auto) { Score += amount; });
        _engine->Frame();
        _player = std::make_unique<WPC::WaterPipeScriptedPlayer>(*Game());
    }
    bool Play(const std::function<bool()>& done, double seconds = 20.0) {
        return _engine->StepUntil(
            [&] {
                // Checked before the step, so the player makes no further move once the goal is
                // met.
                if (done()) return true;
                _player->Step();
                return false;
            },
            seconds);
    }
    WP::WaterPipeMinigameManager* Game() const {
        return engine::Scene::FindObjectOfType<WP::WaterPipeMinigameManager>(true);
    }

    std::unique_ptr<EngineHarness> _engine;
    std::unique_ptr<WPC::WaterPipeScriptedPlayer> _player;
    std::optional<bool> _finished;
    int Score = 0;
};

TEST_F(WaterPipeAlone, StraightsLookTheSameAfterAHalfTurnAndEveryGridIsSolvedByThreeTaps) {
    for (int level = 0; level < WPC::LevelCount; ++level) {
        SCOPED_TRACE(level);
        TearDown();
        SetUp();
        // SetUp does not clear these two. Without this, the first level's win would end the next
        // level's wait at once, and its 60 would be added to the next score.
        _finished.reset();
        Score = 0;
        Start(level);
        auto* grid = Game()->CurrentLevel.Get();
        ASSERT_NE(grid, nullptr);
        // A grid must hold at least as many pieces as are to be shuffled.
        EXPECT_GE(int(grid->_allPipes.size()), Game()->ShuffledPipeCount);
        EXPECT_EQ(grid->_shuffledPipes.size(), size_t(Game()->ShuffledPipeCount));
        const auto& plan = WPC::Levels()[size_t(level)];
        // Runs on across the rows, so the pipes must be stored row by row: in the 3x3 grid, the
        // last piece of the second row is index 5. Straights must carry 180 and every other kind
        // 90.
        size_t i = 0;
        for (auto& row : plan.Rows)
            for (auto& p : row)
                EXPECT_EQ(grid->_allPipes[i++]->_modularValue, p.Kind == WPC::PieceKind::Straight ? 180 : 90);
        ASSERT_TRUE(Play([&] { return _finished.has_value(); }));
        EXPECT_EQ(_finished, std::optional<bool>(true));
        EXPECT_EQ(Score, 60);
    }
}

} // namespace
} // namespace heist::testing
