// Getaway on the level road of the main scene, headless on the stepped
// clock: a road won, a road lost through the second chance, and the car
// chosen by the selected skin.
#include "content/minigames/Getaway/GetawayScriptedPlayer.h"
#include "content/minigames/Getaway/GetawayTemplates.h"
#include "engine/log/Log.h"
#include "game/Managers/GameDataManager.h"
#include "game/Managers/RewardedObjectManager.h"
#include "minigames/Getaway/GetawayController.h"
#include "minigames/Getaway/GetawayMiniGameManager.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

namespace heist::testing {
namespace {

namespace GW = MiniGame::Getaway_Minigame::Getaway_Scripts;
namespace GWC = heist::content::getaway;

// Both the player and the list of completions span several levels of one session, so a test can
// win the first road and go on to the second.
class GetawayRoad : public ::testing::Test {
public:
    void SetUp() override {
        // The harness comes first, then the level order and the subscription, and Boot last, so
        // the session starts with both in place.
        _h = std::make_unique<GameHarness>();
        // Remote configuration's level order, naming Getaway's roads only.
        ASSERT_TRUE(GameConfig::LevelOrderParser("\"Na\",\"Nb\""));
        _completed = Managers::LevelManager::LevelSessionCompleted.Attach(
            [this](Managers::LevelCompletionParameters p) { Completions.push_back(p[0]); });
        _h->Boot();
    }
    void TearDown() override {
        // The player refers to a game in the harness's scene and goes first. The handler captures
        // this fixture, so it is detached from the static event before the fixture is gone.
        _player.reset();
        Managers::LevelManager::LevelSessionCompleted.Detach(_completed);
        _h.reset();
    }

    // The cast gives null for another minigame as well as for none, which happens between levels.
    static GW::GetawayMiniGameManager* Game() {
        return dynamic_cast<GW::GetawayMiniGameManager*>(
            Managers::MiniGameSystemManager::CurrentMiniGameManager());
    }
    bool Play(bool win, const std::function<bool()>& done, double seconds = 60) {
        // Zero stands for no game seen yet, so each call makes a fresh player on its first frame
        // with a game. A new instance id later makes another, since a player is tied to the one
        // game it was built on.
        uint64_t instance = 0;
        return _h->StepUntil(
            [&] {
                if (done()) return true;
                auto* g = Game();
                if (g && g->InstanceId() != instance) {
                    instance = g->InstanceId();
                    _player = std::make_unique<GWC::GetawayScriptedPlayer>(*g, win);
                }
                // A finished game gets no more input, but frames keep running, so `done` can wait
                // for what follows the finish.
                if (g && _player && !g->IsFinished()) _player->Step();
                return false;
            },
            seconds);
    }
    bool WaitForNextInstance() {
        // Remembered so that the old game, which may still be current for a while, is not taken
        // for the next one.
        uint64_t before = Game() ? Game()->InstanceId() : 0;
        int levelEndFrames = 0;
        return _h->StepUntil(
            [&] {
                auto* ui = GameManager::UIManager();
                auto* end = ui ? ui->_levelEndPopup.Get() : nullptr;
                // Counts frames in a row with the popup open and falls back to zero whenever it is
                // closed or absent.
                levelEndFrames = end && end->IsOpen() ? levelEndFrames + 1 : 0;
                // Equality rather than at least: the click comes once per opening, after about two
                // seconds. With a Dt of 0.25 it would fall on the 8th open frame and not again on
                // the 9th.
                if (levelEndFrames == int(2.0 / EngineHarness::Dt)) end->OnNextLevelClicked();
                // The wait ends on a different instance that is still playable; the ten seconds
                // include the popup's two.
                return Game() && Game()->InstanceId() != before && !Game()->IsFinished();
            },
            10);
    }

    std::unique_ptr<GameHarness> _h;
    std::unique_ptr<GWC::GetawayScriptedPlayer> _player;
    std::vector<bool> Completions;
    engine::Subscription _completed;
};

TEST_F(GetawayRoad, ARoadIsWonByDodgingTheTrafficToTheFinishLine) {
    ASSERT_NE(Game(), nullptr) << "the level order's first level plays Getaway's own template";
    ASSERT_TRUE(Play(true, [&] { return !Completions.empty(); }));
    EXPECT_EQ(Completions, std::vector<bool>{true});
    EXPECT_EQ(Managers::GameDataManager::Score(), GW::GetawayMiniGameManager::WinScore);
    ASSERT_TRUE(WaitForNextInstance());
    EXPECT_EQ(GameHarness::LevelNumber(), 2);
    // Level numbers count from one and road indices from zero, so level 2 plays road 1.
    EXPECT_EQ(Game()->Controller()->CurrentLevelIndex(), 1);
}

TEST_F(GetawayRoad, ARoadIsLostThroughTheSecondChance) {
    // The first road is won to give the session a score, which the lost second road must leave
    // unchanged.
    ASSERT_TRUE(Play(true, [&] { return !Completions.empty(); }));
    ASSERT_TRUE(WaitForNextInstance());
    // Waits for the popup and not for a completion: after the third crash the loss is still open
    // until the offer is declined.
    ASSERT_TRUE(Play(
        false, [&] { return _h->OpenSecondChance() != nullptr; }, 40));
    EXPECT_EQ(Game()->Controller()->CurrentCrash(), 3);
    EXPECT_EQ(Managers::UIManager::ActivePopupType(),
              Managers::UIManager::PopupTypes::HeavenRewardedOptionPopup);
    ASSERT_TRUE(_h->PressNoThanks());
    ASSERT_TRUE(_h->StepUntil([&] { return Completions.size() == 2; }, 3));
    // The list still holds the win of the first road, so the loss is its second entry.
    EXPECT_EQ(Completions, (std::vector<bool>{true, false}));
    EXPECT_EQ(Managers::GameDataManager::Score(), GW::GetawayMiniGameManager::WinScore)
        << "a lost chase earns nothing";
}

TEST_F(GetawayRoad, TheSelectedSkinDrivesItsCarAndOneWithoutACarDrivesTheFirst) {
    auto* items = GameManager::RewardedObjectManager();
    ASSERT_NE(items, nullptr);
    // Item 1 is selected before either chase is initialised, because Init picks the car by the
    // selected item.
    items->SetItemData(Managers::MiniGameTypes::Getaway, 1, Managers::ItemStatus::Selected);
    auto chaseWithCars = [](size_t cars) {
        engine::Ref<engine::GameObject> root =
            engine::Instantiate(engine::Template::Find(GWC::MiniGameTemplateName));
        // Activated by hand, as no Manipulator takes part here.
        root->SetActive(true);
        auto* c = root->GetComponent<GW::GetawayController>();
        // Cutting the list to one car leaves item 1 without a car of its own; a size of 2 keeps a
        // car for items 0 and 1.
        c->_playerControllers.resize(cars);
        return c;
    };
    auto* both = chaseWithCars(2);
    both->Init(0);
    EXPECT_EQ(both->Player(), both->_playerControllers[1].Get());

    auto* one = chaseWithCars(1);
    // Capture starts after the first chase's Init, so the message found below comes from the chase
    // with one car.
    engine::LogCapture log;
    one->Init(0);
    EXPECT_EQ(one->Player(), one->_playerControllers[0].Get());
    EXPECT_TRUE(log.Contains("no car for the selected item 1; driving car 0"));
    EXPECT_TRUE(one->Player()->GetGameObject()->ActiveSelf());
}

} // namespace
} // namespace heist::testing
