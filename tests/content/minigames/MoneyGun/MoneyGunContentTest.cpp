// The showroom as authored: what would cheat, overpay or soft-lock a
// player, and the scripted player buying everything with real banknotes.
#include "tests/content/minigames/MoneyGun/MoneyGunContentFixture.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "minigames/MoneyGun/MoneyGunController.h"

#include <set>

namespace heist::testing {
namespace {

using MoneyGunContent = MoneyGunContentFixture;

TEST_F(MoneyGunContent, TheShowroomSellsAChairASafeAndACarAtPricesNotesCanPay) {
    Start();
    auto items = Items();
    // The loop indexes both lists with the same i, so a size mismatch has to stop the test here.
    ASSERT_EQ(items.size(), MGC::ShowroomItems().size());
    std::vector<std::string> names;
    for (size_t i = 0; i < items.size(); ++i) {
        const auto& authored = MGC::ShowroomItems()[i];
        SCOPED_TRACE(authored.Name);
        names.push_back(items[i]->GetGameObject()->Name);
        EXPECT_GT(items[i]->Price(), 0);
        // The price must be a whole number of notes. The chair's 30 goes 20, 10, 0 and ends
        // exactly on zero.
        EXPECT_EQ(items[i]->Price() % MGC::MG::UpgradableObject::PricePerNote, 0) << "a note buys it exactly";
        EXPECT_EQ(items[i]->Price(), authored.Price);
        EXPECT_EQ(items[i]->_priceText->Text, "$" + std::to_string(authored.Price));
        EXPECT_TRUE(items[i]->_poorObject->ActiveSelf()) << "the poor model shows until it is bought";
        // The animator has to exist but stay disabled while the item is unbought.
        EXPECT_TRUE(items[i]->_animator && !items[i]->_animator->Enabled());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Chair", "Safe", "Car"}));
    // This pins the total as well as the match with the authored table: with the chair at 30, the
    // safe and the car together cost 160.
    EXPECT_EQ(MGC::ShowroomItems()[0].Price + MGC::ShowroomItems()[1].Price + MGC::ShowroomItems()[2].Price,
              190);
}

TEST_F(MoneyGunContent, NoClipPaysTwiceAndTheRestartFlagsAreOff) {
    Start();
    auto* game = Game();
    EXPECT_EQ(game->GameType(), Managers::MiniGameTypes::MoneyGun);
    EXPECT_FALSE(game->HideRestartButton());
    EXPECT_FALSE(game->HasOwnKeyCollectionImplementation());
    EXPECT_FALSE(game->HasOwnRestartSystem());
    // FinishGame pays 180 already: a clip that also calls Score would pay it twice.
    std::set<std::string> events;
    for (auto* animator : game->GetGameObject()->GetComponentsInChildren<engine::Animator>(true)) {
        // The loops below dereference the controller, so a missing one ends the test instead of
        // crashing it.
        ASSERT_NE(animator->Controller(), nullptr)
            << animator->GetGameObject()->Name << " has its controller";
        // Walks each state of each layer. A state without a clip contributes an empty event list.
        for (auto& layer : animator->Controller()->Layers)
            for (auto& state : layer.States)
                for (auto& e : state.Clip ? state.Clip->Events : std::vector<engine::AnimationEvent>{}) {
                    EXPECT_NE(e.FunctionName, "Score")
                        << "state " << state.Name << " binds the manager's Score";
                    // A set keeps names only, so several clips may raise the same event without
                    // upsetting the final comparison.
                    events.insert(e.FunctionName);
                    if (e.FunctionName == "Initialize") {
                        // The controller must be found from the animator that plays the clip;
                        // having one elsewhere in the template is not enough.
                        EXPECT_NE(animator->GetComponent<MGC::MG::MoneyGunController>(), nullptr)
                            << "the intro's event reaches the gun";
                    }
                }
    }
    // Equality works both ways: a missing Initialize fails, and so does any additional event name.
    EXPECT_EQ(events, std::set<std::string>{"Initialize"}) << "the intro starts the aiming";
}

TEST_F(MoneyGunContent, TheScriptedPlayerBuysEverythingNoteByNoteAndWins) {
    Start();
    auto items = Items();
    std::vector<int> seen;
    ASSERT_TRUE(PlayUntil(
        [&] {
            // PlayUntil evaluates this before each player step, so the chair's price is sampled
            // throughout the game, including on the call that sees the finish.
            int price = items[0]->Price();
            // Only changes are stored, and the empty check guards back() on the first call. Were
            // two notes to land between samples, the list would read 30, 10, 0 and the comparison
            // below would fail.
            if (seen.empty() || seen.back() != price) seen.push_back(price);
            return FinishedWith.has_value();
        },
        40.0));
    EXPECT_EQ(FinishedWith, std::optional<bool>(true));
    EXPECT_EQ(Bought(), 3);
    // One element means the win was paid in a single score call, not in parts or twice.
    EXPECT_EQ(Scores, std::vector<int>{MGC::MG::MoneyGunMinigameManager::WinScore});
    EXPECT_EQ(seen, (std::vector<int>{30, 20, 10, 0})) << "each note that lands takes 10";
    // The references taken before play still point at the same items, so they now show the bought
    // state.
    for (auto& i : items) {
        EXPECT_FALSE(i->_poorObject->ActiveSelf()) << "bought: the shiny model shows";
        EXPECT_EQ(i->_priceText->Text, "$0");
    }
}

} // namespace
} // namespace heist::testing
