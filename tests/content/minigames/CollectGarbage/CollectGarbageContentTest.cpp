// The room's authored data: every level loads, its loot lies loose where the
// broom can sweep it, the caught layer is ruled out of the broom's way, the
// flags hold, and bad level files are refused with a reason. The sweeper
// clears each level within a time limit.
#include "tests/content/minigames/CollectGarbage/CollectGarbageContentFixture.h"

#include "content/MiniGameContent.h"
#include "content/minigames/CollectGarbage/CollectGarbageLevelFile.h"
#include "engine/anim/Animator.h"
#include "engine/physics3d/Physics.h"
#include "engine/physics3d/Rigidbody.h"
#include "minigames/CollectGarbage/CollectDiamondsCameraAnimatorController.h"
#include "minigames/CollectGarbage/CollectDiamondsThiefBehaviour.h"

namespace heist::testing {
namespace {

using CollectGarbageContent = CollectGarbageContentFixture;

// Pins the shipped data: two levels, with 8 and 12 items. Changing a room's loot means changing
// these numbers too.
TEST_F(CollectGarbageContent, EveryLevelLoadsAndTheKindPlaysIt) {
    ASSERT_EQ(CGC::Levels().size(), CGC::LevelFiles().size());
    ASSERT_FALSE(CGC::Levels().empty());
    auto* content = content::FindMiniGameContent(Managers::MiniGameTypes::CollectDiamonds);
    ASSERT_NE(content, nullptr) << "the kind plays its real template, not the placeholder";
    EXPECT_EQ(content->Name, "CollectGarbage");
    EXPECT_EQ(content->LevelCount, 2);
    EXPECT_EQ(CGC::Levels()[0].Items.size(), 8u);
    EXPECT_EQ(CGC::Levels()[1].Items.size(), 12u);
}

TEST_F(CollectGarbageContent, EachLevelsLootIsLooseAndTheCaughtLayerMissesTheBroom) {
    for (int level = 0; level < int(CGC::Levels().size()); ++level) {
        SCOPED_TRACE(level);
        Start(level);
        // The plan, the manager and the magnet must agree on the item count, for example 8 in
        // level 0. An item known to only one of them would throw off the tally of what is caught.
        ASSERT_EQ(Game()->AllCollectibles().size(), CGC::Levels()[size_t(level)].Items.size());
        EXPECT_EQ(Game()->_baseMagnet->AllCount(), int(Game()->AllCollectibles().size()));
        for (auto& ref : Game()->AllCollectibles()) {
            auto* item = ref.Get();
            ASSERT_NE(item->Rigidbody(), nullptr);
            EXPECT_FALSE(item->Rigidbody()->IsKinematic()) << "loot is loose from the start";
            EXPECT_NE(item->GetGameObject()->Layer(), CollectGarbage::CollectLeavesBaseMagnet::CaughtLayer)
                << "an item on the caught layer is never counted: the level would never end";
            EXPECT_FALSE(item->Magneted);
        }
        EXPECT_TRUE(engine::Physics::GetIgnoreLayerCollision(
            CollectGarbage::CollectLeavesBaseMagnet::CaughtLayer, CGC::BroomLayer))
            << "the broom would sweep caught loot back out of the bin";
        // Loose loot must still collide with the broom, or sweeping would pass straight through
        // it. Only the caught layer is exempt.
        EXPECT_FALSE(engine::Physics::GetIgnoreLayerCollision(CGC::LootLayer, CGC::BroomLayer));
        EXPECT_TRUE(Game()->HideRestartButton());
        EXPECT_FALSE(Game()->HasOwnRestartSystem());
        EXPECT_FALSE(Game()->HasOwnKeyCollectionImplementation());
        EXPECT_TRUE(Game()->IsMultitouchOn());
    }
}

TEST_F(CollectGarbageContent, TheIntroClipsCallTheirEventsByName) {
    Start(0);
    // With the scripted player gone, the single tap below is the only input, so whatever follows
    // it comes from the clips' own events.
    _player.reset();
    auto* thief = Game()->_thiefBehaviour.Get();
    ASSERT_NE(thief, nullptr);
    auto* camera = thief->_cameraAnimatorController.Get();
    ASSERT_NE(camera, nullptr);
    ASSERT_NE(thief->_animator->Controller(), nullptr);
    ASSERT_NE(camera->_animator->Controller(), nullptr);
    EXPECT_FALSE(Game()->_characterMover->Enable);
    EXPECT_FALSE(camera->_gameplayObject->ActiveSelf()) << "the broom waits off until the swoop";
    // A tap: the thief's clip starts the camera, whose clip hands over the broom.
    _engine->Tap();
    // The mover was off before the tap, so its turning on marks the end of the chain. The checks
    // after it then look at what the clips switched on and off along the way.
    ASSERT_TRUE(PlayUntil([&] { return Game()->_characterMover->Enable; }, 5.0));
    EXPECT_FALSE(thief->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(camera->_alarms->ActiveSelf());
    EXPECT_TRUE(camera->_thiefArm->ActiveSelf());
    EXPECT_TRUE(camera->_gameplayObject->ActiveSelf());
}

TEST_F(CollectGarbageContent, TheSweeperClearsEachLevelInTime) {
    struct Row {
        int level;
        double seconds;
    };
    for (Row row : {Row{0, 60.0}, Row{1, 90.0}}) {
        SCOPED_TRACE(row.level);
        // Both rows run within one test, so the first row's results must be cleared. A leftover
        // FinishedWith would end the second wait at once, before anything was swept.
        Scores.clear();
        FinishedWith.reset();
        Start(row.level);
        ASSERT_TRUE(PlayUntil([&] { return FinishedWith.has_value(); }, row.seconds))
            << Caught() << " of " << Game()->AllCollectibles().size() << " caught";
        EXPECT_TRUE(*FinishedWith);
        // The list holds exactly one entry, so a win that pays twice fails here even if each
        // amount is right.
        EXPECT_EQ(Scores, std::vector<int>{CollectGarbage::CollectLeavesMiniGameManager::WinScore});
        for (auto& ref : Game()->AllCollectibles()) {
            auto p = ref->GetTransform()->Position();
            // The distance is measured in all three axes, so an item piled high above the bin
            // counts as far from it too.
            EXPECT_LT(engine::Vector3::Distance(p, CGC::BinPosition()), 2.5f) << "in or on the bin";
        }
    }
}

// A null player is how this minigame's content answers a request to lose. The winning request is
// made as well, to show that null is not its answer to everything.
TEST_F(CollectGarbageContent, ThereIsNoLosingScript) {
    Start(0);
    auto* content = content::FindMiniGameContent(Managers::MiniGameTypes::CollectDiamonds);
    EXPECT_EQ(content->MakePlayer(*Game(), false), nullptr);
    EXPECT_NE(content->MakePlayer(*Game(), true), nullptr);
}

// Name becomes part of the GoogleTest case name, so it must be unique and made of letters and
// digits. Reason is a piece of the expected error text.
struct BadLevel {
    const char* Name;
    const char* Text;
    const char* Reason;
};

class CollectGarbageBadLevel : public ::testing::TestWithParam<BadLevel> {};

TEST_P(CollectGarbageBadLevel, IsRefusedWithWhereAndWhy) {
    auto parsed = CGC::ParseLevel(GetParam().Text, "Room.json");
    ASSERT_FALSE(parsed.Ok());
    ASSERT_FALSE(parsed.Errors.empty());
    bool found = false;
    // The reason and the file name must stand in the same error, so a message that says why
    // without saying where does not count. For NotJson both are the file name, so that case checks
    // only the where.
    for (auto& e : parsed.Errors)
        found |= e.find(GetParam().Reason) != std::string::npos && e.find("Room.json") != std::string::npos;
    EXPECT_TRUE(found) << parsed.Errors.front();
}

// Each text departs from a good level in one way. OffTheFloor puts a coin at x 9, and
// OnTopOfAnother sets two items just 0.2 apart.
INSTANTIATE_TEST_SUITE_P(
    Cases, CollectGarbageBadLevel,
    ::testing::Values(
        BadLevel{"NoItems", R"({"name":"a","items":[]})", "items"},
        BadLevel{"UnknownKind", R"({"name":"a","items":[{"kind":"cat","x":0,"z":0}]})", "kind"},
        BadLevel{"OffTheFloor", R"({"name":"a","items":[{"kind":"coin","x":9,"z":0}]})", "x"},
        BadLevel{"InTheBin", R"({"name":"a","items":[{"kind":"coin","x":0,"z":4.5}]})", "z"},
        BadLevel{"OnTopOfAnother",
                 R"({"name":"a","items":[{"kind":"coin","x":0,"z":0},{"kind":"gem","x":0.2,"z":0}]})",
                 "another item"},
        BadLevel{"NotJson", "{", "Room.json"}),
    [](const auto& info) { return std::string(info.param.Name); });

// One unreadable path must give no levels and at least two errors, so a single message about the
// file is not enough.
TEST(CollectGarbageLevelList, AnEmptyListIsAnError) {
    auto list = CGC::LoadLevelList({"/nonexistent/Room9.json"});
    EXPECT_TRUE(list.Levels.empty());
    EXPECT_GE(list.Errors.size(), 2u);
}

} // namespace
} // namespace heist::testing
