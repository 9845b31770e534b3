// SpectrumFixer played by touches: each level's script tunes the radio
// alone under the harness, and a noise level and a spacing level are won on
// the main scene's level road.
#include "engine/extras/Haptics.h"
#include "engine/render/TextMesh.h"
#include "game/Managers/GameDataManager.h"
#include "tests/content/minigames/RadioFixer/RadioFixerFixture.h"

namespace heist::testing {
namespace {

TEST_F(SpectrumFixerFixture, EachLevelsScriptFixesTheRadioAndWins120) {
    for (int level = 0; level < int(SFC::Levels().size()); ++level) {
        SCOPED_TRACE(level);
        // Each level gets a new engine and cleared results. TearDown comes first because the
        // framework has already run SetUp once before the body.
        TearDown();
        SetUp();
        Start(level);
        ASSERT_TRUE(PlayScript()) << "the script did not finish the level";
        EXPECT_TRUE(*_finished);
        EXPECT_EQ(_scores, std::vector<int>{SF::SpectrumFixerMinigameManager::WinScore});
        EXPECT_TRUE(Player()->IsFixed());
        EXPECT_EQ(Radio()->Light_2->Color, Radio()->LitColor);
        EXPECT_EQ(Player()->Percentage->Text, level == 0 ? "95%" : "93%");
    }
}

TEST_F(SpectrumFixerFixture, AnIndexPastTheFilesPlaysItsStagesScript) {
    Start(5);
    ASSERT_TRUE(PlayScript());
    EXPECT_TRUE(*_finished);
    // Starts from 2.0 and takes off the turn of a 1120 pixel drag divided by 40. The comparison is
    // exact, so it shows both that the spacing stage was played and that the whole drag arrived.
    EXPECT_EQ(Player()->SinX, 2.0f - 1120.0f * SFC::KnobStep / 40.0f);
}

TEST_F(SpectrumFixerFixture, TheScriptWaitsForTheHandBeforeTheSecondKnob) {
    Start(1);
    ASSERT_TRUE(PlayUntil([&] { return Player()->IsFirstStageDone(); }));
    EXPECT_TRUE(Radio()->IsChangingHand());
    // The player keeps being stepped while the hand travels, so a script that did not wait would
    // have turned the second knob by now. PlayUntil tests the condition before stepping, so the
    // player has made no move since the hand arrived.
    ASSERT_TRUE(PlayUntil([&] { return !Radio()->IsChangingHand(); }, 1.0));
    EXPECT_EQ(Radio()->DeltaY(), 0.0f) << "nothing turned the second knob before the hand got there";
}

class SpectrumFixerRoad : public ::testing::Test {
public:
    void SetUp() override {
        _h = std::make_unique<GameHarness>();
        // Remote configuration's level order: the noise level, then a spacing level.
        ASSERT_TRUE(GameConfig::LevelOrderParser("\"Ea\",\"Eb\""));
        _completed = Managers::LevelManager::LevelSessionCompleted.Attach(
            [this](Managers::LevelCompletionParameters p) { Completions.push_back(p[0]); });
        // Boot comes last: the level order has to be set before the game picks its first level,
        // and the handler attached before any level can complete.
        _h->Boot();
    }
    void TearDown() override {
        _player.reset();
        // The handler writes into this fixture, so it is detached before the fixture goes away.
        Managers::LevelManager::LevelSessionCompleted.Detach(_completed);
        _h.reset();
    }
    // The cast gives null both when no minigame is running and when a different one is, so callers
    // treat null as "no radio to play".
    static SF::SpectrumFixerMinigameManager* Game() {
        return dynamic_cast<SF::SpectrumFixerMinigameManager*>(
            Managers::MiniGameSystemManager::CurrentMiniGameManager());
    }
    // Works the whole road until done holds: it makes a player for each new game, steps it until
    // that game finishes, and clicks on to the next level. The locals start from zero on each
    // call, so a second call makes a new player even for a game already running.
    bool Play(const std::function<bool()>& done, double seconds = 30) {
        uint64_t instance = 0;
        int levelEndFrames = 0;
        return _h->StepUntil(
            [&] {
                if (done()) return true;
                auto* ui = GameManager::UIManager();
                auto* end = ui ? ui->_levelEndPopup.Get() : nullptr;
                levelEndFrames = end && end->IsOpen() ? levelEndFrames + 1 : 0;
                // The counter passes this value once per opening of the popup, so the button is
                // clicked once, after the popup has been open for two seconds.
                if (levelEndFrames == int(2.0 / EngineHarness::Dt)) end->OnNextLevelClicked();
                auto* g = Game();
                if (g && g->InstanceId() != instance) {
                    instance = g->InstanceId();
                    _player = content::FindMiniGameContent(Managers::MiniGameTypes::SpectrumFixer)
                                  ->MakePlayer(*g, true);
                }
                if (g && _player && !g->IsFinished()) _player->Step();
                return false;
            },
            seconds);
    }

    std::unique_ptr<GameHarness> _h;
    std::unique_ptr<content::ScriptedPlayer> _player;
    std::vector<bool> Completions;
    engine::Subscription _completed;
};

TEST_F(SpectrumFixerRoad, TheNoiseLevelAndASpacingLevelAreWonOnTheRoad) {
    ASSERT_NE(Game(), nullptr) << "the level order's first level plays SpectrumFixer's own template";
    EXPECT_EQ(Game()->LevelIndex(), 0);
    EXPECT_EQ(Game()->PlayerWave()->Noise, 2.0f);
    ASSERT_TRUE(Play([&] { return !Completions.empty(); }));
    EXPECT_EQ(Managers::GameDataManager::Score(), 120);
    // Play checks this condition before it steps the player, so it stops as soon as the spacing
    // level is there. The wave still has its starting SinX of 2.0 when it is read below.
    ASSERT_TRUE(Play([&] { return Game() && Game()->LevelIndex() == 1 && !Game()->IsFinished(); }, 10));
    EXPECT_EQ(GameHarness::LevelNumber(), 2);
    EXPECT_EQ(Game()->PlayerWave()->SinX, 2.0f);
    ASSERT_TRUE(Play([&] { return Completions.size() == 2; }));
    EXPECT_EQ(Completions, (std::vector<bool>{true, true}));
    // Both wins are banked in one running score: 120 from the noise level and 120 more from the
    // spacing level.
    EXPECT_EQ(Managers::GameDataManager::Score(), 240);
}

TEST_F(SpectrumFixerRoad, ARestartMidFinishDoesNotFinishTheNewLevel) {
    ASSERT_NE(Game(), nullptr);
    // Kept so that the game built by the restart can be told from the one it replaces, as both are
    // of the same type and level.
    uint64_t first = Game()->InstanceId();
    // Play until the finish clip has scored, then restart before the 0.5 s delay runs out.
    ASSERT_TRUE(Play([&] {
        return Game() && Game()->PlayerWave()->IsFixed() && Managers::LevelManager::Session() &&
               Managers::LevelManager::Session()->Score() > 0;
    }));
    Managers::LevelManager::Instance()->OnRestartLevelClicked();
    ASSERT_TRUE(_h->StepUntil([&] { return Game() && Game()->InstanceId() != first; }, 3));
    // Twice the length of the finish delay, so a finish left over from the old play would have
    // arrived by now.
    _h->Seconds(1.0);
    EXPECT_TRUE(Completions.empty()) << "the old play's delayed finish died with it";
    EXPECT_FALSE(Game()->IsFinished());
}

} // namespace
} // namespace heist::testing
