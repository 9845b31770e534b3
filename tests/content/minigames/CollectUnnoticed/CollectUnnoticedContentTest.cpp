// The shop's authored data: every level loads and can be won, the template
// holds what the rules need, and bad level files are refused with a reason.
#include "tests/content/minigames/CollectUnnoticed/CollectUnnoticedContentFixture.h"

#include "content/minigames/CollectUnnoticed/CollectUnnoticedLevelFile.h"
#include "engine/anim/Animator.h"

namespace heist::testing {
namespace {

namespace CU = heist::content::collectunnoticed;

using CollectUnnoticedContent = CollectUnnoticedContentFixture;

TEST_F(CollectUnnoticedContent, EveryLevelLoadsWithItemsOnTheCounterAndIsBound) {
    // One level per file: a file that gave no level would make the two counts differ.
    ASSERT_EQ(CU::Levels().size(), CU::LevelFiles().size());
    auto* content = content::FindMiniGameContent(Managers::MiniGameTypes::CollectUnnoticed);
    ASSERT_NE(content, nullptr) << "the kind plays its real template, not the placeholder";
    EXPECT_EQ(content->LevelCount, 2);
    for (auto& level : CU::Levels()) {
        SCOPED_TRACE(level.Name);
        EXPECT_GE(level.Items.size(), 3u);
        EXPECT_LE(level.Items.size(), size_t(CU::MaxItems));
        EXPECT_GT(level.LookingDuration, 0.0f);
    }
}

TEST_F(CollectUnnoticedContent, TheTemplateCarriesTheOwnersClipsTheBagAndTheFlags) {
    Start(0);
    EXPECT_FALSE(Game()->HideRestartButton());
    EXPECT_FALSE(Game()->HasOwnRestartSystem());
    EXPECT_FALSE(Game()->HasOwnKeyCollectionImplementation());
    EXPECT_TRUE(Game()->_hasFailScreen);
    ASSERT_NE(Game()->_animator.Get(), nullptr) << "the scene's win and fail clips";
    // Walks all the levels in the template, not just the one that was started, so one Start is
    // enough for the whole check.
    for (auto& ref : Game()->GamePlay()->_levels) {
        auto* level = ref.Get();
        ASSERT_NE(level, nullptr);
        EXPECT_FALSE(level->Items().empty());
        EXPECT_NE(level->BagDropPoint(), nullptr);
        auto* owner = level->Owner();
        ASSERT_NE(owner, nullptr);
        EXPECT_EQ(owner->_animVariationCount, 2);
        ASSERT_NE(owner->_animator.Get(), nullptr);
        auto controller = owner->_animator->Controller();
        ASSERT_NE(controller, nullptr);
        // A negative index counts as a missing parameter. The two numbered LookBehind names go
        // with the variation count of 2 checked above, so another variation needs a name added
        // here too.
        for (const char* p : {"LookBehind1", "LookBehind2", "Busted"})
            EXPECT_GE(controller->FindParameter(p), 0) << p;
        for (auto& item : level->Items()) {
            EXPECT_NE(item->_body.Get(), nullptr);
            EXPECT_NE(item->_collider.Get(), nullptr);
        }
    }
}

TEST_F(CollectUnnoticedContent, ABaggedItemFallsIntoTheBagAndRestsThere) {
    Start(0);
    auto* first = Level()->Items().front().Get();
    // Play returns on the step where the item first counts as collected, so the layer, gravity and
    // trigger checks below see it before it has had time to settle.
    ASSERT_TRUE(Play(true, [&] { return first->IsCollected(); }));
    EXPECT_EQ(first->GetGameObject()->Layer(), CollectUnnoticed_Item::BaggedLayer);
    EXPECT_TRUE(first->_body->UseGravity());
    EXPECT_FALSE(first->_collider->IsTrigger());
    // The player is not stepped here. Physics alone has 1.5 s to bring the item down and to rest.
    _engine->Seconds(1.5);
    auto p = first->GetTransform()->Position();
    // The item may lie off the bag's centre, by up to 0.6 in x and 0.45 in z, because where it
    // comes to rest depends on how it lands.
    EXPECT_NEAR(p.x, CU::BagX, 0.6f);
    EXPECT_NEAR(p.z, CU::BagZ, 0.45f);
    EXPECT_GT(p.y, 0.1f) << "on the bag's floor, not through it";
    EXPECT_LT(p.y, 0.8f) << "inside the bag";
    EXPECT_LT(first->_body->Velocity().Magnitude(), 0.2f) << "at rest";
}

// Name becomes the test case's suffix, Text is the level file's content, and Reason is a piece of
// text that an error message must contain.
struct BadLevel {
    const char* Name;
    const char* Text;
    const char* Reason;
};

// Derives from the plain gtest base, not the content fixture, because parsing a text needs no
// engine or scene.
class CollectUnnoticedBadLevel : public ::testing::TestWithParam<BadLevel> {};

TEST_P(CollectUnnoticedBadLevel, IsRefusedWithWhereAndWhy) {
    auto parsed = CU::ParseLevel(GetParam().Text, "Shop.json");
    ASSERT_FALSE(parsed.Ok());
    ASSERT_FALSE(parsed.Errors.empty());
    // The parser may report several errors. One of them must hold both the reason and the file
    // name; finding the two in separate messages does not count.
    bool found = false;
    for (auto& e : parsed.Errors)
        found |= e.find(GetParam().Reason) != std::string::npos && e.find("Shop.json") != std::string::npos;
    EXPECT_TRUE(found) << parsed.Errors.front();
}

// Each row spoils one thing: OffTheCounter, for example, differs from a usual item by its x of 9.
// NotJson has no field to blame, so its reason is the file name itself. The last argument turns
// Name into the test's name, which is why the names have no spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, CollectUnnoticedBadLevel,
    ::testing::Values(
        BadLevel{"NoItems", R"({"name":"a","lookingDuration":0.5,"startOverDelay":1,"seed":1,"items":[]})",
                 "items"},
        BadLevel{
            "UnknownKind",
            R"({"name":"a","lookingDuration":0.5,"startOverDelay":1,"seed":1,"items":[{"kind":"cat","x":0,"z":0}]})",
            "kind"},
        BadLevel{
            "OffTheCounter",
            R"({"name":"a","lookingDuration":0.5,"startOverDelay":1,"seed":1,"items":[{"kind":"can","x":9,"z":0}]})",
            "x"},
        BadLevel{
            "NegativeGrace",
            R"({"name":"a","lookingDuration":-1,"startOverDelay":1,"seed":1,"items":[{"kind":"can","x":0,"z":0}]})",
            "lookingDuration"},
        BadLevel{"NotJson", "{", "Shop.json"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(CollectUnnoticedLevelList, AnEmptyListIsAnError) {
    // A single unreadable path must give at least two messages, so an error about the file alone
    // is not enough.
    auto list = CU::LoadLevelList({"/nonexistent/Shop9.json"});
    EXPECT_TRUE(list.Levels.empty());
    EXPECT_GE(list.Errors.size(), 2u);
}

} // namespace
} // namespace heist::testing
