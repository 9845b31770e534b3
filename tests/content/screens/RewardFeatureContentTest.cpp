// The authored reward features: the strip's three tools each with a picture
// and pieces, the scratch card within its deal's limits with five distinct
// prizes, five saga stages whose animations end in the parameterless event,
// and the level-complete popup registered with its bar and item offer.
#include "content/screens/RewardFeatureContent.h"
#include "content/screens/ScreenAnimations.h"
#include "screens/Popups/LevelCompletePopupUI.h"
#include "screens/RewardedObject/ToolSetHandler.h"
#include "screens/SagaMap/SagaMapManager.h"
#include "screens/Scratcher/Scratcher_Manager.h"
#include "tests/content/screens/ScreenTestSupport.h"

#include <set>

namespace heist::testing {
namespace {

// Builds each authored reward feature under the booted UI's canvas and checks that its parts are
// wired together. The build functions return the feature's handler or manager, and the tests walk
// from there to the widgets, lists and animations it refers to. Where building alone does not show
// the result, as with the card's deal or the saga map's ending, the test also steps time. The
// level-complete popup is not built here but looked up among the popups registered at boot.
class RewardFeatureContent : public ScreensTest {
protected:
    void SetUp() override { H.Boot(); }
    engine::GameObject* Canvas() { return UI().GetGameObject(); }
};

TEST_F(RewardFeatureContent, TheToolStripHasThreeToolsWithPiecesPicturesAndButtons) {
    auto* handler = content::screens::BuildToolSet(Canvas());
    ASSERT_EQ(handler->_rewardedObjects.size(), 3u);
    for (auto& tool : handler->_rewardedObjects) {
        EXPECT_NE(tool.Icon, nullptr);
        // Has to stop the test when empty, because the next line reads the first piece.
        ASSERT_FALSE(tool.ObjectPieces.empty());
        EXPECT_NE(tool.ObjectPieces[0].Get(), nullptr);
    }
    auto* strip = handler->_toolSetUi.Get();
    ASSERT_NE(strip, nullptr);
    // Handler and strip point at each other; a strip tied to another handler would show the wrong
    // tools.
    EXPECT_EQ(strip->_toolSetHandler.Get(), handler);
    // Each list holds one entry per tool, so a list of another length would leave a tool without
    // its icon or frame.
    for (auto* list : {&strip->_iconImages, &strip->_selectedFrameRenderers}) {
        ASSERT_EQ(list->size(), 3u);
        for (auto& entry : *list)
            EXPECT_NE(entry.Get(), nullptr);
    }
    ASSERT_EQ(strip->_selectionButtons.size(), 3u);
    EXPECT_EQ(strip->_locks[0].Get(), nullptr) << "the default tool is never locked";
    EXPECT_NE(strip->_locks[1].Get(), nullptr);
    EXPECT_NE(strip->_locks[2].Get(), nullptr);
    EXPECT_NE(strip->_priceTagAvailable.Get(), nullptr);
    EXPECT_NE(strip->_priceTagLocked.Get(), nullptr);
    EXPECT_EQ(handler->_coinObjectPrice, content::screens::ToolPrice);
    EXPECT_FALSE(Shown(strip->_mainFrame)) << "hidden until a minigame hosts it";
}

TEST_F(RewardFeatureContent, TheScratchCardIsWithinItsDealsLimits) {
    auto* card = content::screens::BuildScratchCard(Canvas());
    auto* play = card->_gamePlay.Get();
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->_scratchableCells.size(), size_t(content::screens::ScratchCellCount));
    EXPECT_EQ(play->_scriptableItems.size(), size_t(content::screens::ScratchPrizeCount));
    EXPECT_EQ(play->CheckDealLimits(), "");
    // Gathers sprite addresses, so two prizes sharing one sprite make the set smaller than the
    // prize list. It compares identity, not how the pictures look.
    std::set<const engine::Sprite*> icons;
    for (auto& item : play->_scriptableItems)
        icons.insert(item->cardIcon.get());
    EXPECT_EQ(icons.size(), play->_scriptableItems.size()) << "every prize looks its own";
    // Building the card does not deal it; the items are there once a frame has run, one for each
    // cell.
    H.Frame();
    EXPECT_EQ(play->ItemsOnGame().size(), play->_scratchableCells.size()) << "dealt on its first frame";
}

TEST_F(RewardFeatureContent, FiveSagaStagesEachEndTheirAnimationWithTheParameterlessEvent) {
    auto* map = content::screens::BuildSagaMap(Canvas());
    ASSERT_EQ(map->_states.size(), size_t(content::screens::SagaStageCount));
    auto controller = content::screens::ScreenController("saga_stage");
    ASSERT_NE(controller, nullptr);
    // Each stage needs both its event object and an animator: the animation reports its end
    // through the event, and the map waits for that before it offers to continue.
    for (auto& stage : map->_states) {
        ASSERT_NE(stage.Get(), nullptr);
        EXPECT_NE(stage->_event.Get(), nullptr);
        EXPECT_NE(stage->GetGameObject()->GetComponent<engine::Animator>(), nullptr);
    }
    map->Initialize();
    GameConfig::SetCanShowSagaMap(true);
    // Initialize has to come before this call. The map opens at its last stage with 25, and the
    // empty callback means nothing is run when it finishes.
    map->CheckAndOpenSagaMap(25, {});
    H.Seconds(1.5);
    // Nothing was pressed, so the continue button can only have come from the stage's animation
    // reaching its end.
    EXPECT_TRUE(Shown(map->_tapToContinue)) << "the last stage's animation brings continue";
    // The map is still open here and the time scale is global, so it is set back for the tests
    // that follow.
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(RewardFeatureContent, TheLevelCompletePopupIsRegisteredWithItsBarAndItemOffer) {
    auto* popup = UI().GetPopupUI<UI::Popups::LevelCompletePopupUI>(PopupTypes::LevelCompletePopup);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->_defaultPrefab.IsValid());
    ASSERT_NE(popup->ItemAcquiredPopup(), nullptr);
    // The item offer sits inside the popup but starts inactive, so opening the popup does not show
    // it by itself.
    EXPECT_FALSE(popup->ItemAcquiredPopup()->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(popup->IsOpen()) << "nothing in the game opens it";
}

} // namespace
} // namespace heist::testing
