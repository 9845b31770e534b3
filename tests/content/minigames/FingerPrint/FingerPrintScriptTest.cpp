// The scripted player wins every authored level by dusting and tapping; in
// the second level it taps a wrong card first, which costs only a second.
// A press waits while something floating over the glass or a card would take it.
#include "content/minigames/FingerPrint/FingerPrintLevelData.h"
#include "game/Input/InputEventHandler.h"
#include "minigames/FingerPrint/FingerPrint_PickCell.h"
#include "tests/content/minigames/FingerPrint/FingerPrintContentFixture.h"
#include "tests/support/ScreenCover.h"

namespace heist::testing {
namespace {

class FingerPrintScript : public FingerPrintContentFixture {};

TEST_F(FingerPrintScript, EveryLevelIsWonByDustingAndPickingTheMatch) {
    for (int level = 0; level < int(FPC::Levels().size()); ++level) {
        SCOPED_TRACE(level);
        TearDown();
        SetUp();
        _finished.reset();
        Score = 0;
        int wrongTaps = 0;
        auto tapped = InputEventHandler::PointerDownStatic.Attach([&](const engine::PointerEventData& d) {
            auto* go = d.PointerPress.Get();
            auto* cell = go ? go->GetComponent<FingerPrint_PickCell>() : nullptr;
            if (cell && !cell->isCorrect) ++wrongTaps;
        });
        Start(level);
        ASSERT_TRUE(Play([&] { return _finished.has_value(); }, 40.0, level == 1));
        EXPECT_EQ(_finished, std::optional<bool>(true));
        EXPECT_EQ(Score, 180);
        InputEventHandler::PointerDownStatic.Detach(tapped);
        EXPECT_EQ(wrongTaps, level == 1 ? 2 : 0) << "one wrong card in each pick stage of the second level";
    }
}

TEST_F(FingerPrintScript, EachPressWaitsWhileSomethingOverTheGlassWouldTakeIt) {
    Start(0);
    PressCatcher* cover = CoverScreenBand(0.0f, 1.0f);
    engine::Ref<engine::GameObject> root(Cover(cover));
    // Each stage opens under the cover, which lifts a second later.
    Stages seen = Stages::Default;
    int covered = 0;
    ASSERT_TRUE(Play(
        [&] {
            if (Stage() != seen) {
                seen = Stage();
                root->SetActive(true);
                covered = 0;
            }
            if (root->ActiveSelf() && ++covered > 60) root->SetActive(false);
            return _finished.has_value();
        },
        60.0));
    EXPECT_EQ(_finished, std::optional<bool>(true));
    EXPECT_EQ(Score, 180);
    EXPECT_EQ(cover->Presses, 0) << "no press went to what covered the glass";
}

} // namespace
} // namespace heist::testing
