// The micro games' authored content: a template for every kind the built-in
// orders name, animators that run while time stands still and close with
// "Finish", and complete, named item pictures for every kind with items.
#include "content/screens/MicroGameContent.h"
#include "content/items/RewardedItemDisplay.h"
#include "content/placeholder/PlaceholderTemplates.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "game/Config/GameConfig.h"
#include "game/Managers/RewardedObjectManager.h"
#include "game/MiniGames/MiniGameManager.h"
#include "screens/MicroGames/ItemMicroGame.h"
#include "screens/MicroGames/WheelOfFortune/WheelOfFortuneManager.h"
#include "tests/support/EngineHarness.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

using Managers::MicroGameTypes;
using Managers::MiniGameTypes;

namespace {

// Every built template by kind; destroyed with the fixture.
class MicroGameContent : public ::testing::Test {
protected:
    // Templates are built in SetUp, after this member has started the engine, and destroyed in
    // TearDown, before it goes away.
    heist::testing::EngineHarness E;
    // Holds item games only; the wheel is kept apart because it has no ItemMicroGame component to
    // be looked up by.
    std::map<MicroGameTypes, engine::GameObject*> Built;
    engine::GameObject* Wheel = nullptr;

    void SetUp() override {
        for (const engine::Template& t : heist::content::screens::MicroGameTemplates()) {
            engine::GameObject* root = t.BuildDetached();
            ASSERT_NE(root, nullptr) << t.Name();
            // The wheel has to be recognised before the ItemMicroGame check, which would otherwise
            // fail on it and end the set-up.
            if (root->GetComponent<
                    MiniGame::WheelOfFortune_Minigame::WheelOfFortune_Scripts::WheelOfFortuneManager>()) {
                Wheel = root; // its own content test looks at it
                continue;
            }
            auto* game = root->GetComponent<ItemMicroGame>();
            ASSERT_NE(game, nullptr) << t.Name();
            EXPECT_FALSE(root->ActiveSelf()) << t.Name() << ": nothing of it may run before it is shown";
            // emplace leaves an existing entry alone and reports false, so two templates for one
            // kind are noticed instead of one hiding the other.
            EXPECT_TRUE(Built.emplace(game->MicroGameType(), root).second)
                << t.Name() << ": a second template";
        }
    }
    void TearDown() override {
        for (auto& [kind, root] : Built)
            engine::Object::Destroy(root);
        if (Wheel) engine::Object::Destroy(Wheel);
    }
};

} // namespace

// The built-in order is turned into text and parsed as a configured order would be, then the kinds
// named in its front and end lists are collected and matched against the templates.
TEST_F(MicroGameContent, EveryKindTheBuiltInOrdersNameHasATemplate) {
    auto parsed = GameConfig::ParseLevelOrderText([] {
        std::string text;
        for (auto& token : GameConfig::LocalLevelOrderArray())
            text += (text.empty() ? "\"" : ",\"") + token + "\"";
        return text;
    }());
    ASSERT_TRUE(parsed);
    std::set<MicroGameTypes> named;
    for (auto* order : {&parsed->Front, &parsed->End})
        for (int entry : *order)
            if (Managers::IsDefined(MicroGameTypes(entry - 1))) named.insert(MicroGameTypes(entry - 1));
    // Guards against an empty or shrunken set, with which the loop below would pass while checking
    // little or nothing.
    EXPECT_GE(named.size(), 5u);
    for (MicroGameTypes kind : named) {
        EXPECT_TRUE(kind == MicroGameTypes::Spinner ? Wheel != nullptr : Built.count(kind) == 1)
            << Managers::NameOf(kind) << " has no template";
    }
    // Both drawings are there, so both opening tests are reached.
    std::set<bool> drawings;
    // A set of booleans reaches size 2 only if at least one game is 2D and at least one is not.
    for (auto& [kind, root] : Built)
        drawings.insert(root->GetComponent<ItemMicroGame>()->Is2DGame);
    EXPECT_EQ(drawings.size(), 2u);
}

TEST_F(MicroGameContent, EveryAnimatorRunsUnscaledAndEveryClosingClipRaisesFinish) {
    for (auto& [kind, root] : Built) {
        SCOPED_TRACE(std::string(Managers::NameOf(kind)));
        auto* game = root->GetComponent<ItemMicroGame>();
        // The argument true includes inactive children; the roots are inactive here, so their
        // animators could otherwise be missed. Unscaled time is required because these games play
        // while the game's time is stopped.
        for (auto* animator : root->GetComponentsInChildren<engine::Animator>(true))
            EXPECT_EQ(animator->UpdateMode, engine::AnimatorUpdateMode::UnscaledTime);
        engine::Animator* animator = game->_animator.Get();
        ASSERT_NE(animator, nullptr);
        ASSERT_TRUE(animator->Controller());
        // An animation event reaches components on the animator's own object, so a relay placed on
        // a parent or child would not hear "Finish".
        EXPECT_EQ(game->_animEventTrigger->GetGameObject(), animator->GetGameObject())
            << "the relay must sit where the events are dispatched";
        for (const char* trigger : {"Start", "Open", "Close"})
            EXPECT_GE(animator->Controller()->FindParameter(trigger), 0) << trigger;
        const auto& layer = animator->Controller()->Layers.at(0);
        // Open counts as a closing clip as well: both states must raise the event.
        for (const char* closing : {"Open", "Close"}) {
            int state = layer.FindState(closing);
            ASSERT_GE(state, 0) << closing;
            const auto& clip = layer.States[size_t(state)].Clip;
            ASSERT_TRUE(clip) << closing;
            bool finishes = false;
            // Events whose argument is not text are ignored. A "Finish" counts if it lies within
            // 0.0001 of the clip's end: in a clip of length 0.5, one at 0.5 passes and one at 0.3
            // does not. With several, the last in the list decides.
            for (const auto& e : clip->Events)
                if (auto* text = std::get_if<std::string>(&e.Argument); text && *text == "Finish")
                    finishes = e.Time >= clip->Length - 1e-4f;
            EXPECT_TRUE(finishes) << closing << " must end with \"Finish\"";
        }
        EXPECT_TRUE(game->_camera.Get());
        EXPECT_TRUE(game->_canvas.Get());
        EXPECT_TRUE(game->_rewardedButton.Get());
        EXPECT_TRUE(game->_noThanksButton.Get());
        EXPECT_TRUE(game->_changeableShowRewardedObjectImage.Get());
        EXPECT_TRUE(game->_changeableShowRewardedObjectName.Get());
    }
}

TEST(RewardedItemContent, EveryKindWithItemsHasCompleteNamedPictures) {
    heist::testing::EngineHarness e;
    // Built directly, without a scene, just to read its table of item counts per kind.
    Managers::RewardedObjectManager counts;
    // Shared by all kinds, so an item name has to be unique across the whole game, not just within
    // its kind.
    std::set<std::string> names;
    int kinds = 0;
    for (auto& [kind, count] : counts._rewardedLevelTypesItemCount) {
        SCOPED_TRACE(std::string(Managers::NameOf(kind)));
        // The tool set's tools are shown by the tool strip, never offered by a micro game.
        if (kind == Managers::MiniGameTypes::CollectUnnoticed) {
            EXPECT_EQ(heist::content::items::FindRewardedItemDisplay(kind), nullptr);
            continue;
        }
        ++kinds;
        const auto* display = heist::content::items::FindRewardedItemDisplay(kind);
        ASSERT_NE(display, nullptr);
        EXPECT_TRUE(display->ShowIs2D || display->ShowIs3D);
        // Entry i shows item i + 1: one entry for every item but the default.
        ASSERT_EQ(int(display->Items.size()), count - 1);
        // Picture and item must carry the same name, since the sprites handed to the minigame are
        // identified by the picture's name.
        for (const auto& item : display->Items) {
            ASSERT_TRUE(item.Picture);
            EXPECT_FALSE(item.Picture->Name().empty());
            EXPECT_EQ(item.Picture->Name(), item.Name);
            EXPECT_TRUE(names.insert(item.Name).second) << item.Name << " is used twice";
            EXPECT_TRUE(item.Display.IsValid());
        }
        // The kind's template builder applies it.
        engine::GameObject* root = heist::content::MakePlaceholderTemplate(kind).BuildDetached();
        // The display data is compared with what the built minigame holds, so a builder that
        // forgets a field is caught even when the data itself is complete. Sprites and objects
        // must both match the item list in length, as an entry is found by its position.
        auto* game = root->GetComponent<GameMechBehaviours::MiniGames::MiniGameManager>();
        EXPECT_TRUE(game->_hasRewardedObjects);
        EXPECT_EQ(game->RewardedObjectsShowIs2D, display->ShowIs2D);
        EXPECT_EQ(game->RewardedObjectsShowIs3D, display->ShowIs3D);
        EXPECT_EQ(game->ObjectPrizeForSashimiWithMoney, display->Prize);
        ASSERT_EQ(game->RewardedObjectSprites().size(), display->Items.size());
        EXPECT_EQ(game->RewardedObjectSprites()[0]->Name(), display->Items[0].Name);
        EXPECT_EQ(game->RewardedGameObjects().size(), display->Items.size());
        engine::Object::Destroy(root);
    }
    // The exact number makes a kind that drops out of the count table fail, which the loop alone
    // would not notice. Adding a kind with items means raising it.
    EXPECT_EQ(kinds, 10);
    // A kind without items yields null, so callers have to check before using the display.
    EXPECT_EQ(heist::content::items::FindRewardedItemDisplay(MiniGameTypes::DrawEscape), nullptr);
}
