// The reward features as a player sees them: the level-complete bar at
// 75 %, the tool strip over a level, the saga map at its second stage and a
// dealt scratch card, on a tall phone.
#include "content/screens/RewardFeatureContent.h"
#include "engine/math/Random.h"
#include "game/Config/GameConfig.h"
#include "game/Managers/GameDataManager.h"
#include "game/Managers/MiniGameSystemManager.h"
#include "screens/RewardedObject/ToolSetHandler.h"
#include "screens/SagaMap/SagaMapManager.h"
#include "screens/Scratcher/Scratcher_Manager.h"
#include "tests/content/screens/ScreenPictureSupport.h"

namespace heist::testing {
namespace {

class RewardPictures : public ScreenPictures {
protected:
    void TearDown() override {
        engine::Time::SetTimeScale(1.0f);
        ScreenPictures::TearDown();
    }
    engine::GameObject* Canvas() { return UI().GetGameObject(); }
};

TEST_F(RewardPictures, TheLevelCompleteBarAtThreeQuarters) {
    Start(360, 780);
    if (IsSkipped() || HasFatalFailure()) return;
    GameConfig::SetFirstRequiredLevelCompleteAmountForReward(4);
    Managers::GameDataManager::Instance()->OnRewardFillPercentageChanged(0.5f);
    UI().ChangeToPopup(PopupTypes::LevelCompletePopup, false);
    H.Seconds(1.5);
    Expect("level_complete_75");
}

TEST_F(RewardPictures, TheToolStripOverTheSecondLevel) {
    Start(360, 780);
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_TRUE(H.WinCurrentLevel());
    ASSERT_TRUE(H.WaitForNextLevel());
    H.Seconds(0.5);
    GameConfig::SetToolsetUsingGames({Managers::LevelManager::Session()->GameType()});
    auto* handler = content::screens::BuildToolSet(Canvas());
    handler->Initialize(Managers::MiniGameSystemManager::CurrentMiniGameManager());
    // Enough for the bought tool: its price tag turns green.
    Managers::GameDataManager::OnBonusGameScored(content::screens::ToolPrice);
    H.Seconds(1.2);
    Expect("tool_strip");
}

TEST_F(RewardPictures, TheSagaMapAtItsSecondStage) {
    Start(360, 780);
    if (IsSkipped() || HasFatalFailure()) return;
    GameConfig::SetCanShowSagaMap(true);
    auto* map = content::screens::BuildSagaMap(Canvas());
    map->Initialize();
    map->CheckAndOpenSagaMap(10, {});
    H.Seconds(1.6);
    Expect("saga_map_stage_2");
}

TEST_F(RewardPictures, ADealtScratchCard) {
    Start(360, 780);
    if (IsSkipped() || HasFatalFailure()) return;
    engine::Random::InitState(3);
    content::screens::BuildScratchCard(Canvas());
    H.Seconds(0.3);
    Expect("scratch_card");
}

} // namespace
} // namespace heist::testing
