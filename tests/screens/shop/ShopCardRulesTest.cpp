// The shop's rules without content: the unlock rule, what a card shows in
// each state, buying with money on each kind of side, and the item's
// material swap. A side here is a bare object with cards and items; no saved
// data is up, so every balance reads 0.
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/RectTransform.h"
#include "screens/shop/HeavenShopMetaMinigame.h"
#include "screens/shop/HellShopMetaMinigame.h"
#include "screens/shop/ShopMetaItemBehaviour.h"
#include "screens/shop/ShopMetaUICardBehaviour.h"
#include "tests/support/EngineHarness.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace heist::testing {
namespace {

using ShopMeta::Prerequisite;
using ShopMeta::PrerequisiteType;
using ShopMeta::ShopMetaItemBehaviour;
using ShopMeta::ShopMetaMinigame;
using ShopMeta::ShopMetaUICardBehaviour;
using ShopMeta::Tier;
using State = ShopMeta::UICardState;

// The tests tell sprites apart by Name() alone, so the 2 by 2 texture behind each one carries no
// meaning.
std::shared_ptr<engine::Sprite> NamedSprite(const std::string& name) {
    return engine::Sprite::FromTexture(std::make_shared<engine::Texture2D>(2, 2), 100.0f, name);
}

// Makes a child with a RectTransform, ready to take an Image or a Text, or to be read through
// ActiveSelf() as it is.
engine::GameObject* Marker(engine::GameObject* parent, const char* name) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    go->AddComponent<engine::RectTransform>();
    return go;
}

// A side of `tiers.size()` cards, each with its item of that tier.
template <class Side> struct Row {
    // Being the first member, the harness is built before the constructor body creates any object
    // and is destroyed last. The pointers below own nothing.
    EngineHarness H;
    Side* side = nullptr;
    std::vector<ShopMetaUICardBehaviour*> cards;
    std::vector<ShopMetaItemBehaviour*> items;

    // Adds items and cards in pairs, so one index means the same pair in tiers, items, cards and
    // the side's own two lists. With {T2, T1}, Item1 has Tier2 and belongs to Card1. An empty list
    // leaves a side without cards, which the zero-count case below relies on.
    explicit Row(const std::vector<Tier>& tiers, int price = 0) {
        engine::GameObject* room = engine::GameObject::Create("Room");
        side = room->AddComponent<Side>();
        for (size_t i = 0; i < tiers.size(); ++i) {
            engine::GameObject* item = engine::GameObject::Create("Item" + std::to_string(i + 1), room);
            auto* behaviour = item->AddComponent<ShopMetaItemBehaviour>();
            behaviour->Tier = tiers[i];
            items.push_back(behaviour);
            side->_items.push_back(behaviour);

            // The joined string is a temporary that lives to the end of this statement, so its
            // c_str() is valid only during the Marker call.
            engine::GameObject* cardObject = Marker(room, ("Card" + std::to_string(i + 1)).c_str());
            auto* card = cardObject->AddComponent<ShopMetaUICardBehaviour>();
            card->_price = price;
            // The order matters: a state finds its background by position, from Locked at 0 to
            // Complete at 3. The short-list test below cuts this list from the end.
            for (const char* s : {"locked", "unlocked", "rewarded", "complete"})
                card->_sprites.push_back(NamedSprite(s));
            // These two are not picked by position. NormalFlipBreak puts the normal picture on the
            // card and EpicFlip1Break the epic one.
            card->_normalObjectSprite = NamedSprite("normal");
            card->_epicObjectSprite = NamedSprite("epic");
            card->_bgImage = Marker(cardObject, "Background")->AddComponent<engine::ui::Image>();
            card->_objectImage = Marker(cardObject, "Picture")->AddComponent<engine::ui::Image>();
            card->_priceText = Marker(cardObject, "PriceText")->AddComponent<engine::ui::Text>();
            // The price, rewarded, lock and tick markers need no component of their own, as the
            // tests read only whether they are active.
            card->_priceButton = Marker(cardObject, "Price");
            card->_rewardedButton = Marker(cardObject, "Rewarded");
            card->_lockedButton = Marker(cardObject, "Lock");
            card->_tickButton = Marker(cardObject, "Tick");
            cards.push_back(card);
            side->_cards.push_back(card);
        }
    }
    // Initialize must come before the states are handed over. The list may be shorter or longer
    // than the row; a test below pins down both.
    void Open(const std::vector<State>& states) {
        side->Initialize(nullptr);
        side->Open(states);
    }
};

// ---- The unlock rule as a table ----

struct PrerequisiteCase {
    // Also becomes the last part of the test's name, so it must be unique in the table and hold
    // only letters, digits and underscores.
    const char* Name;
    std::vector<Tier> Tiers;
    // Goes by position with Tiers: States[i] is the state of the card whose item has Tiers[i].
    std::vector<State> States;
    std::vector<Prerequisite> Prerequisites;
    bool Met;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// type. Without it a failing case would be printed as raw bytes.
void PrintTo(const PrerequisiteCase& c, std::ostream* os) {
    *os << c.Name;
}

// Asks for `count` bought cards of `tier`. TierCount(2, T1) is met by one Rewarded and one
// Complete card of Tier1. The last field stays empty for this kind.
Prerequisite TierCount(int count, Tier tier) {
    return Prerequisite{PrerequisiteType::TierCount, count, tier, {}};
}

class PrerequisiteRule : public ::testing::TestWithParam<PrerequisiteCase> {};

TEST_P(PrerequisiteRule, CountsBoughtCardsOfTheTier) {
    const auto& c = GetParam();
    // Each case gets its own row, with the price left at 0, so only tiers, states and
    // prerequisites differ between cases.
    Row<ShopMeta::HeavenShopMetaMinigame> row(c.Tiers);
    row.Open(c.States);
    EXPECT_EQ(row.side->CheckPrerequsities(c.Prerequisites), c.Met);
}

const Tier T1 = Tier::Tier1, T2 = Tier::Tier2;
// Rewarded and Complete count as bought, Unlocked does not: {Rewarded, Unlocked} gives 1 of the 2
// asked for. A count of zero is met once the side has a card, even a Locked one of another tier,
// but not on a side without cards. The EpicCount and SpecifiedObjectTier cases also ask for 0
// beside a card, so it is their kind and not their count that refuses them. In the last case the
// Tier2 card is Locked, yet the Tier1 entry after it is met, and one met entry is enough.
INSTANTIATE_TEST_SUITE_P(
    Shop, PrerequisiteRule,
    ::testing::Values(
        PrerequisiteCase{"TwoTier1RewardedOrComplete",
                         {T1, T1, T1},
                         {State::Rewarded, State::Locked, State::Complete},
                         {TierCount(2, T1)},
                         true},
        PrerequisiteCase{"TwoTier1InAnyOrder",
                         {T2, T1, T1},
                         {State::Complete, State::Complete, State::Rewarded},
                         {TierCount(2, T1)},
                         true},
        PrerequisiteCase{
            "UnlockedIsNotBought", {T1, T1}, {State::Rewarded, State::Unlocked}, {TierCount(2, T1)}, false},
        PrerequisiteCase{
            "OtherTiersDoNotCount", {T1, T2}, {State::Rewarded, State::Complete}, {TierCount(2, T1)}, false},
        PrerequisiteCase{"CountZeroIsMetWithACard", {T2}, {State::Locked}, {TierCount(0, T1)}, true},
        PrerequisiteCase{"CountZeroWithoutCards", {}, {}, {TierCount(0, T1)}, false},
        PrerequisiteCase{"EmptyListIsNeverMet", {T1}, {State::Complete}, {}, false},
        PrerequisiteCase{"EpicCountIsNeverEvaluated",
                         {T1},
                         {State::Complete},
                         {Prerequisite{PrerequisiteType::EpicCount, 0, T1, {}}},
                         false},
        PrerequisiteCase{"SpecifiedObjectTierIsNeverEvaluated",
                         {T1},
                         {State::Complete},
                         {Prerequisite{PrerequisiteType::SpecifiedObjectTier, 0, T1, {}}},
                         false},
        PrerequisiteCase{"OneMetEntrySuffices",
                         {T1, T2},
                         {State::Rewarded, State::Locked},
                         {TierCount(1, T2), TierCount(1, T1)},
                         true}),
    [](const auto& info) { return std::string(info.param.Name); });

// ---- What a card shows ----

struct ShowCase {
    State Given;
    int Price;
    // The expected ActiveSelf() of the price button, the lock and the picture, in that order.
    bool PriceShown, Lock, Picture;
    std::string PriceText;
};

TEST(ShopCard, EachStateShowsItsMarkers) {
    // Only Unlocked writes a price text: 0 reads "Free!" and 120 reads "120". The other states
    // leave the text empty even at a price of 120.
    const ShowCase cases[] = {
        {State::Locked, 50, false, true, false, ""},      {State::Unlocked, 0, true, false, true, "Free!"},
        {State::Unlocked, 120, true, false, true, "120"}, {State::Rewarded, 120, false, false, true, ""},
        {State::Complete, 120, false, false, true, ""},
    };
    for (const ShowCase& c : cases) {
        // Names the state in a failure. The two Unlocked cases print the same number, and their
        // price texts tell them apart.
        SCOPED_TRACE(int(c.Given));
        Row<ShopMeta::HeavenShopMetaMinigame> row({T1}, c.Price);
        row.Open({c.Given});
        ShopMetaUICardBehaviour* card = row.cards[0];
        EXPECT_EQ(card->UICardState, c.Given);
        EXPECT_EQ(card->_priceButton->ActiveSelf(), c.PriceShown);
        EXPECT_EQ(card->_lockedButton->ActiveSelf(), c.Lock);
        EXPECT_EQ(card->_objectImage->GetGameObject()->ActiveSelf(), c.Picture);
        // Neither marker is on right after Open, whatever the state. The flip's midpoint turns
        // them on, as the next test shows.
        EXPECT_FALSE(card->_rewardedButton->ActiveSelf());
        EXPECT_FALSE(card->_tickButton->ActiveSelf());
        EXPECT_EQ(card->_priceText->GetText(), c.PriceText);
        // A Locked card shows its background at once; the others at their flip's midpoint.
        if (c.Given == State::Locked) {
            EXPECT_EQ(card->_bgImage->Sprite->Name(), "locked");
        }
    }
}

TEST(ShopCard, FlipMidpointsShowTheStateAndItsMarker) {
    Row<ShopMeta::HeavenShopMetaMinigame> row({T1, T1, T1});
    row.Open({State::Unlocked, State::Rewarded, State::Complete});
    // The test makes the midpoint calls itself instead of playing the flips. Each state has its
    // own: NormalFlipBreak for Unlocked, EpicFlip1Break for Rewarded and EpicFlip2Break for
    // Complete.
    row.cards[0]->NormalFlipBreak();
    row.cards[1]->EpicFlip1Break();
    row.cards[2]->EpicFlip2Break();
    EXPECT_EQ(row.cards[0]->_bgImage->Sprite->Name(), "unlocked");
    EXPECT_EQ(row.cards[0]->_objectImage->Sprite->Name(), "normal");
    EXPECT_EQ(row.cards[1]->_bgImage->Sprite->Name(), "rewarded");
    EXPECT_EQ(row.cards[1]->_objectImage->Sprite->Name(), "epic");
    EXPECT_TRUE(row.cards[1]->_rewardedButton->ActiveSelf());
    EXPECT_EQ(row.cards[2]->_bgImage->Sprite->Name(), "complete");
    EXPECT_TRUE(row.cards[2]->_tickButton->ActiveSelf());
}

TEST(ShopCard, AStateWithoutItsSpriteKeepsTheBackground) {
    Row<ShopMeta::HeavenShopMetaMinigame> row({T1});
    // Leaves "locked" and "unlocked" at positions 0 and 1, so Complete, which needs position 3,
    // has no sprite to show. This must happen before Open.
    row.cards[0]->_sprites.resize(2);
    row.Open({State::Complete});
    // Taken after Open, so the comparison covers only what the midpoint call does to the
    // background.
    auto before = row.cards[0]->_bgImage->Sprite;
    row.cards[0]->EpicFlip2Break();
    EXPECT_EQ(row.cards[0]->_bgImage->Sprite, before);
    // The lack of a sprite skips only the background; the rest of the midpoint still runs.
    EXPECT_TRUE(row.cards[0]->_tickButton->ActiveSelf());
}

TEST(ShopCard, ASavedListLongerThanTheRowIsCutAndAShorterOneLeavesTheRestLocked) {
    Row<ShopMeta::HeavenShopMetaMinigame> longer({T1, T1});
    longer.Open({State::Complete, State::Rewarded, State::Unlocked, State::Complete});
    // Four saved states meet two cards: the first two are kept in order and the last two are
    // dropped.
    EXPECT_EQ(longer.side->CardStates(), (std::vector<State>{State::Complete, State::Rewarded}));
    Row<ShopMeta::HeavenShopMetaMinigame> shorter({T1, T1, T1});
    shorter.Open({State::Unlocked});
    // One saved state meets three cards: it goes to the first, and the other two read as Locked.
    EXPECT_EQ(shorter.side->CardStates(),
              (std::vector<State>{State::Unlocked, State::Locked, State::Locked}));
}

// ---- Buying with money (no saved data: every balance is 0) ----

struct Bought {
    int Count = 0;
    bool Heaven = false;
    // Starts at -1 so that a sale that did not happen cannot pass for one at price 0.
    int Price = -1;
};

// Puts a single card on a side of the given kind, presses its buy button once and returns what the
// UICardBought event carried. If the event does not come, the defaults come back, with Count at 0.
template <class Side> Bought BuyFirst(State state, int price) {
    Row<Side> row({T1}, price);
    row.Open({state});
    Bought b;
    // Attached before the click because the event is raised inside OnBuyClicked: the result is
    // returned right after it, with no frame in between.
    row.cards[0]->UICardBought.Attach([&](ShopMetaUICardBehaviour*, bool heaven, int p) {
        ++b.Count;
        b.Heaven = heaven;
        b.Price = p;
    });
    row.cards[0]->OnBuyClicked();
    return b;
}

TEST(ShopCard, AFreeCardIsBoughtOnEitherSideAndAPricedOneWithoutMoneyIsNot) {
    Bought heaven = BuyFirst<ShopMeta::HeavenShopMetaMinigame>(State::Unlocked, 0);
    EXPECT_EQ(heaven.Count, 1);
    EXPECT_TRUE(heaven.Heaven);
    EXPECT_EQ(heaven.Price, 0);
    Bought hell = BuyFirst<ShopMeta::HellShopMetaMinigame>(State::Unlocked, 0);
    EXPECT_EQ(hell.Count, 1);
    // False is also the default, so it is the count of 1 above that proves the event came.
    EXPECT_FALSE(hell.Heaven);
    // With a balance of 0, a price of 1 is already too much.
    EXPECT_EQ(BuyFirst<ShopMeta::HeavenShopMetaMinigame>(State::Unlocked, 1).Count, 0);
    // A side of neither kind sells nothing.
    EXPECT_EQ(BuyFirst<ShopMetaMinigame>(State::Unlocked, 0).Count, 0);
}

TEST(ShopCard, LockedAndCompleteCardsIgnoreTheBuyButton) {
    for (State s : {State::Locked, State::Complete}) {
        SCOPED_TRACE(int(s));
        // The price is 0, so a lack of money cannot be what stops the sale; the state alone does.
        EXPECT_EQ(BuyFirst<ShopMeta::HeavenShopMetaMinigame>(s, 0).Count, 0);
    }
}

// ---- The item's looks ----

TEST(ShopItem, MaterialListsOfDifferentLengthsChangeOnlyTheShortestRun) {
    EngineHarness h;
    engine::GameObject* go = engine::GameObject::Create("Item");
    auto* item = go->AddComponent<ShopMetaItemBehaviour>();
    std::vector<engine::MeshRenderer*> renderers;
    for (int i = 0; i < 3; ++i) {
        // A new renderer has no material, so a null SharedMaterial further down means that the
        // item did not touch it.
        auto* r =
            engine::GameObject::Create("Part" + std::to_string(i), go)->AddComponent<engine::MeshRenderer>();
        renderers.push_back(r);
        item->_materialsToBeChanged.push_back(r);
    }
    auto material = [](const char* name) {
        return std::make_shared<engine::Material>(engine::MaterialKind::Unlit, name);
    };
    // Three renderers, two locked materials and three unlocked ones: the shortest list has 2, so
    // positions 0 and 1 change and position 2 does not, in either state.
    item->_lockedMaterials = {material("locked0"), material("locked1")};
    item->_unlockedMaterials = {material("open0"), material("open1"), material("open2")};
    // An Unlocked item still wears the locked materials. It takes the unlocked ones at Opened.
    item->UpdateObject(ShopMeta::ObjectState::Unlocked);
    EXPECT_EQ(renderers[0]->SharedMaterial(), item->_lockedMaterials[0]);
    EXPECT_EQ(renderers[1]->SharedMaterial(), item->_lockedMaterials[1]);
    EXPECT_EQ(renderers[2]->SharedMaterial(), nullptr);
    item->UpdateObject(ShopMeta::ObjectState::Opened);
    EXPECT_EQ(renderers[1]->SharedMaterial(), item->_unlockedMaterials[1]);
    // "open2" exists for this position, yet the shorter locked list keeps it from being used.
    EXPECT_EQ(renderers[2]->SharedMaterial(), nullptr);
}

TEST(ShopItem, ALockedItemEndsAtOnceAndTheEpicBreakSwapsTheObjects) {
    EngineHarness h;
    engine::GameObject* go = engine::GameObject::Create("Item");
    auto* item = go->AddComponent<ShopMetaItemBehaviour>();
    item->_normalObject = engine::GameObject::Create("Normal", go);
    item->_epicObject = engine::GameObject::Create("Epic", go);
    int ended = 0;
    // Must be attached before the first UpdateObject, since a Locked item has no animation to wait
    // for and raises the event inside that call.
    item->EvolveAnimComplete.Attach([&] { ++ended; });
    item->UpdateObject(ShopMeta::ObjectState::Locked);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(item->_normalObject->ActiveSelf());
    // Epic starts from the normal object, shown again after Locked hid it. The swap waits for the
    // break call below.
    item->UpdateObject(ShopMeta::ObjectState::Epic);
    EXPECT_TRUE(item->_normalObject->ActiveSelf());
    EXPECT_FALSE(item->_epicObject->ActiveSelf());
    // Called by hand in place of the animation's event; this is the moment when the epic object
    // replaces the normal one.
    item->WaitForEvolve2Break();
    EXPECT_FALSE(item->_normalObject->ActiveSelf());
    EXPECT_TRUE(item->_epicObject->ActiveSelf());
    item->EvolveAnimEnd();
    // One end came from Locked and one from the epic run, which makes 2.
    EXPECT_EQ(ended, 2);
}

} // namespace
} // namespace heist::testing
