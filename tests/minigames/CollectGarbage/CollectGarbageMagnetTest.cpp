// The magnets' rules: the shared force law, the broom's pull list and its
// every-third-frame pulling, and the bin's catching and counting.
#include "engine/time/Engine.h"
#include "minigames/CollectGarbage/MagnetForce.h"
#include "minigames/CollectGarbage/PullList.h"
#include "tests/minigames/CollectGarbage/CollectGarbageRig.h"

#include <cmath>

namespace heist::testing {
namespace {

using engine::Vector3;

// The force is an optional: empty within the inner radius, otherwise a pull or push along x with a
// vertical part. That part is +5 in three of the modes and -5 when pushing with realism.
TEST(CollectGarbageMagnetLaw, EachModePullsOrPushesAsItsRowSays) {
    // A body 4 units from the magnet along +x, so u = -x; F = 10, inner 1, outer 2:
    // k = |4 - (2 + 2)| / 2 x 10 = 0 at this distance, and 5 at d = 5.
    struct Row {
        const char* name;
        bool attract, realism;
        float d;
        Vector3 expected;
    };
    // The realism rows stand at d = 5 because k is 0 at d = 4, where neither the strength nor the
    // sign along x could be seen.
    const Row rows[] = {
        {"attract, plain", true, false, 4, {-10, 5, 0}},
        {"attract, realism", true, true, 5, {-5, 5, 0}},
        {"push, plain", false, false, 4, {10, 5, 0}},
        {"push, realism", false, true, 5, {5, -5, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CG::MagnetSettings magnet{10, 1, 2, row.attract, row.realism};
        auto force = CG::MagnetForce(magnet, {row.d, 0, 0}, Vector3::Zero());
        // Stops the test on an empty result, since the lines below dereference it.
        ASSERT_TRUE(force.has_value());
        EXPECT_NEAR(force->x, row.expected.x, 1e-4f);
        EXPECT_NEAR(force->y, row.expected.y, 1e-4f);
        EXPECT_NEAR(force->z, row.expected.z, 1e-4f);
        // Within the inner radius (and on it) nothing at all, in every mode.
        EXPECT_FALSE(CG::MagnetForce(magnet, {0.5f, 0, 0}, Vector3::Zero()).has_value());
        EXPECT_FALSE(CG::MagnetForce(magnet, {1.0f, 0, 0}, Vector3::Zero()).has_value());
    }
}

class CollectGarbageMagnets : public CollectGarbageRig {};

// The distance is judged when an item enters the trigger. At 1.5 across and 0.2 up the near one is
// about 1.51 away and is refused; the far one is about 2.81 away, beyond 2 but inside the reach of
// 3.2, and is taken.
TEST_F(CollectGarbageMagnets, TheBroomTakesOnlyItemsThatEnterFartherThanTwo) {
    Start(0);
    Frames(2);
    auto* level = Game()->CurrentLevel();
    Vector3 broom = Broom()->Position();
    // One enters the trigger 1.5 from the magnet, one 2.8 from it.
    auto* near = BuildRigLoot(level, broom + Vector3(1.5f, 0.2f, 0))->GetComponent<CD::Collectibles>();
    auto* far = BuildRigLoot(level, broom + Vector3(-2.8f, 0.2f, 0))->GetComponent<CD::Collectibles>();
    // These items are built after the level has started, so the test initializes them itself.
    near->Initialize();
    far->Initialize();
    Frame();
    ASSERT_EQ(BroomMagnet()->CurrentCollectibles().size(), 1u);
    EXPECT_EQ(BroomMagnet()->CurrentCollectibles()[0].Get(), far);
    // The far one is pulled in until it is within 2.0, then let go.
    ASSERT_TRUE(StepUntil([&] { return BroomMagnet()->CurrentCollectibles().empty(); }, 5));
    // The 0.3 is leeway: pulling runs on one frame in three, so the item may still be moving when
    // it is let go.
    EXPECT_LE(Vector3::Distance(far->GetTransform()->Position(), Broom()->Position()), CG::PullGap + 0.3f);
    EXPECT_GT(far->GetTransform()->Position().x, broom.x - 2.8f) << "it came towards the broom";
    EXPECT_TRUE(Mover()->PlaysHairParticle()) << "the broom was told loot was pulled, and nobody clears it";
    // The near one is never pulled while it stays inside: out and back in from farther, it is.
    near->GetTransform()->SetPosition(broom + Vector3(8, 0.2f, 0));
    Frames(2);
    // 2.9 lies in the ring between 2 and 3.2 where an entering item is taken.
    near->GetTransform()->SetPosition(broom + Vector3(2.9f, 0.2f, 0));
    Frame();
    ASSERT_EQ(BroomMagnet()->CurrentCollectibles().size(), 1u);
    EXPECT_EQ(BroomMagnet()->CurrentCollectibles()[0].Get(), near);
}

TEST_F(CollectGarbageMagnets, AKinematicItemIsDroppedFromThePull) {
    Start(0);
    Frames(2);
    Vector3 broom = Broom()->Position();
    auto* item = BuildRigLoot(Game()->CurrentLevel(), broom + Vector3(2.8f, 0.2f, 0))
                     ->GetComponent<CD::Collectibles>();
    item->Initialize();
    Frame();
    ASSERT_EQ(BroomMagnet()->CurrentCollectibles().size(), 1u);
    // A kinematic body is not moved by forces, so the item stays about 2.81 away and cannot leave
    // the list by coming within 2.
    item->Rigidbody()->SetIsKinematic(true);
    // Four frames hold at least one pulling frame, whichever frame of the three the count stands
    // at.
    Frames(4);
    EXPECT_TRUE(BroomMagnet()->CurrentCollectibles().empty());
}

// A step of 1/64 s and a frame of 2/64 s are exact in binary, so each frame holds exactly two
// steps with no rounding to add or lose one.
TEST_F(CollectGarbageMagnets, OnlyThePhysicsStepsOfEveryThirdFramePull) {
    // Two steps in each frame, no gravity and no drag: a pull shows as a change of velocity.
    engine::Time::SetFixedDeltaTime(1.0f / 64.0f);
    engine::Physics::SetGravity(Vector3::Zero());
    Start(0);
    Vector3 broom = Broom()->Position();
    // The length is about 2.79, between the pull gap of 2 and the reach of 3.2. One unit of height
    // keeps the item clear of the floor, where friction would alter its velocity.
    Vector3 offset(2.6f, 1.0f, 0);
    auto* item = BuildRigLoot(Game()->CurrentLevel(), broom + offset)->GetComponent<CD::Collectibles>();
    item->Initialize();
    // One frame of a single step lets the item enter the trigger before any pull is measured.
    engine::Engine::Step(1.0 / 64.0);
    ASSERT_EQ(BroomMagnet()->CurrentCollectibles().size(), 1u);
    // The pull's share along x, a step's worth.
    float perStep =
        BroomMagnet()->magnetForce / item->Rigidbody()->Mass() / 64.0f * (offset.x / offset.Magnitude());
    std::vector<int> pullingSteps;
    std::vector<int> frames;
    for (int frame = 0; frame < 6; ++frame) {
        float before = item->Rigidbody()->Velocity().x;
        engine::Engine::Step(2.0 / 64.0);
        // The item lies on the +x side, so a pull lowers its x velocity and the change comes out
        // positive.
        float change = before - item->Rigidbody()->Velocity().x;
        // Sorts the change into no, one or two steps' worth. The bounds at 0.3 and 1.5 steps leave
        // room for the direction shifting a little as the item moves.
        pullingSteps.push_back(change < 0.3f * perStep ? 0 : change < 1.5f * perStep ? 1 : 2);
        frames.push_back(engine::Time::FrameCount());
    }
    int pulls = 0;
    for (size_t i = 0; i < pullingSteps.size(); ++i) {
        SCOPED_TRACE(frames[i]);
        EXPECT_TRUE(pullingSteps[i] == 0 || pullingSteps[i] == 2)
            << "a frame pulls on both its steps or on none";
        pulls += pullingSteps[i] == 2;
        // A pulling frame must be followed by two idle ones. The bound skips pulls too near the
        // end to have two frames after them.
        if (pullingSteps[i] == 2 && i + 2 < pullingSteps.size()) {
            EXPECT_EQ(pullingSteps[i + 1], 0);
            EXPECT_EQ(pullingSteps[i + 2], 0);
        }
    }
    // Six frames are two whole rounds of three, so the total is two wherever the count starts.
    EXPECT_EQ(pulls, 2) << "two of six frames";
}

// The layer is the mark of a caught item: the first catch sets it, and an item that already has it
// is passed over before it is counted, listed or flagged as Magneted.
TEST_F(CollectGarbageMagnets, TheBinCountsAnItemOnceAndNeverOneAlreadyOnTheCaughtLayer) {
    Start(3);
    auto* first = Item(0);
    auto* collider = first->GetComponent<engine::Collider>();
    Bin()->OnTriggerEnter(collider);
    Bin()->OnTriggerEnter(collider);
    EXPECT_EQ(Bin()->CollectibleCounter(), 1);
    EXPECT_TRUE(first->Magneted);
    EXPECT_EQ(first->GetGameObject()->Layer(), CG::CollectLeavesBaseMagnet::CaughtLayer);

    auto* caughtBefore = Item(1);
    caughtBefore->GetGameObject()->SetLayer(CG::CollectLeavesBaseMagnet::CaughtLayer);
    Bin()->OnTriggerEnter(caughtBefore->GetComponent<engine::Collider>());
    EXPECT_EQ(Bin()->CollectibleCounter(), 1);
    EXPECT_FALSE(caughtBefore->Magneted);
    EXPECT_EQ(Bin()->CurrentCollectibles().size(), 1u);
}

TEST_F(CollectGarbageMagnets, ACaughtItemFliesToTheCentreAndDropsIn) {
    Start(1);
    auto* item = Item(0);
    // Loot is built without constraints, so they are set here; otherwise the check for None at the
    // end would pass without the bin doing anything.
    item->Rigidbody()->SetConstraints(engine::RigidbodyConstraints::FreezeAll);
    // Swept into the bin's trigger.
    item->GetTransform()->SetPosition({0, RigFloorY + 0.2f, RigBinZ - 0.6f});
    Frame();
    ASSERT_TRUE(item->Magneted);
    EXPECT_EQ(Bin()->CollectibleCounter(), 1);
    // The extra 0.05 s carries the clock just past the end of the flight, when the item is
    // released.
    Seconds(CG::CollectLeavesBaseMagnet::FlyToCenterSeconds + 0.05);
    EXPECT_EQ(item->Rigidbody()->Constraints(), engine::RigidbodyConstraints::None) << "free to fall in";
    EXPECT_FALSE(item->Rigidbody()->IsKinematic());
}

// The last-five event is raised on each catch that leaves five to one items, not once. With 12
// items that is catches 7 to 11 (12 - 7 = 5); with 3 it starts at the first catch, which leaves 2.
// The last catch raises AllCollected alone.
TEST_F(CollectGarbageMagnets, TheCountersRaiseTheLastFiveAndAllCollectedAtTheirCounts) {
    struct Row {
        int items;
        std::vector<char> expected; // per count: '-' nothing more, 'L' last five, 'A' all
    };
    const Row rows[] = {
        {12, {'-', '-', '-', '-', '-', '-', 'L', 'L', 'L', 'L', 'L', 'A'}},
        {3, {'L', 'L', 'A'}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.items);
        // Each row loads the scene again, so the bin starts from a count of zero.
        Start(row.items, false);
        std::vector<char> seen;
        int leaves = 0, dropped = 0;
        // The handlers hold references to this pass's locals, so they are good only until the pass
        // ends.
        Bin()->LeafCollected.Attach([&] { ++leaves; });
        Bin()->LastFiveCollected.Attach([&] { seen.push_back('L'); });
        Bin()->AllCollected.Attach([&] { seen.push_back('A'); });
        Bin()->DeleteLeafFromBroom.Attach([&](CD::Collectibles*) { ++dropped; });
        for (int i = 0; i < row.items; ++i) {
            size_t before = seen.size();
            Bin()->OnTriggerEnter(Item(i)->GetComponent<engine::Collider>());
            // A dash stands for a catch that raised neither event. A catch that raised both would
            // add two entries and make the list too long.
            if (seen.size() == before) seen.push_back('-');
        }
        EXPECT_EQ(seen, row.expected);
        EXPECT_EQ(leaves, row.items);
        EXPECT_EQ(dropped, row.items);
    }
}

// An item's report and a catch are separate paths: the report reaches LeafCollected through the
// bin but leaves the catch counter at zero.
TEST_F(CollectGarbageMagnets, AFinishTouchReportsOnceAndDoesNotCount) {
    Start(3, false);
    int leaves = 0;
    Bin()->LeafCollected.Attach([&] { ++leaves; });
    auto* item = Item(0);
    engine::GameObject* finish = engine::GameObject::Create("Finish");
    finish->Tag = CD::Collectibles::FinishTag;
    auto* finishBox = finish->AddComponent<engine::BoxCollider>();
    item->OnTriggerEnter(finishBox);
    item->OnTriggerEnter(finishBox);
    EXPECT_EQ(leaves, 1) << "the bin hears an item's report once";
    EXPECT_EQ(Bin()->CollectibleCounter(), 0);
    engine::GameObject* plain = engine::GameObject::Create("Plain");
    // A fresh item is used because the first has already reported and would stay silent whatever
    // it touched.
    Item(1)->OnTriggerEnter(plain->AddComponent<engine::BoxCollider>());
    EXPECT_EQ(leaves, 1) << "only a \"Finish\" collider reports";
}

} // namespace
} // namespace heist::testing
