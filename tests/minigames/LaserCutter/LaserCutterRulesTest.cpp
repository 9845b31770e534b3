// LaserCutter's rules: the tool's clamp box in local space, activators that
// fire once, the count, the win's timing and score, the plunger's vacuum,
// the level index and the laser skin.
#include "engine/log/Log.h"
#include "tests/minigames/LaserCutter/LaserCutterFixture.h"

namespace heist::testing {
namespace {

class LaserCutterRules : public LaserCutterFixture {};

// Calls Move directly, so the intro and the touch input play no part. A step is delta times speed
// times time: from x 1 with a delta of 4, 1 + 4 * 1 * 0.5 = 3, held at 1.5. The limits belong to
// the holder's local space; applied to world x, they would stop the tool at the rig's own x of
// 1.5, which is local 0.
TEST_F(LaserCutterRules, TheToolStaysInsideItsClampBoxInItsParentsSpace) {
    struct Case {
        engine::Vector2 from, delta;
        engine::Vector2 expected;
    };
    // moveSpeed 1, frame time 0.5: a step moves half the pixels.
    const Case cases[] = {
        {{0, 0}, {2, -2}, {1, -1}},        // inside: plain step
        {{1, 0}, {4, 0}, {1.5f, 0}},       // past x max: on it
        {{-1, 0}, {-4, 0}, {-1.5f, 0}},    // past x min: on it
        {{0, 0.5f}, {0, 4}, {0, 1.0f}},    // past y max
        {{0, -1.5f}, {0, -4}, {0, -2.0f}}, // past y min
        {{1.4f, 0.9f}, {8, 8}, {1.5f, 1}}, // a corner
    };
    Start(Rules());
    auto* clipper = Clipper();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.from.x << "," << c.from.y << " + " << c.delta.x << "," << c.delta.y);
        // Each case sets its own start, so no row depends on the one before.
        Holder()->SetLocalPosition(engine::Vector3(c.from.x, c.from.y, 0));
        clipper->Move(c.delta, 0.5f);
        engine::Vector3 local = Holder()->LocalPosition();
        EXPECT_FLOAT_EQ(local.x, c.expected.x);
        EXPECT_FLOAT_EQ(local.y, c.expected.y);
        EXPECT_FLOAT_EQ(local.z, 0.0f);
        // The rig's offset stays out of the local position.
        EXPECT_NEAR(Holder()->Position().x, RigOffset.x + c.expected.x, 1e-4f);
    }
}

TEST_F(LaserCutterRules, ADragMovesTheToolOnlyAfterTheFirstTouchOfTheIntrosEnd) {
    Start(Rules());
    auto* tool = Clipper()->_clipper.Get();
    engine::Input::InjectTouch(0, engine::TouchPhase::Began, {200, 400});
    Frames(2);
    EXPECT_FALSE(tool->ActiveSelf()) << "no tool during the intro";
    // The finger has to lift again here, because PressAfterIntro begins a new touch with the same
    // id 0.
    engine::Input::InjectTouch(0, engine::TouchPhase::Ended, {200, 400});
    Frames(2);
    PressAfterIntro();
    EXPECT_TRUE(tool->ActiveSelf());
    EXPECT_TRUE(Level()->_laser->BeamShown()) << "the same touch lights the beam";
    engine::Vector3 before = Holder()->LocalPosition();
    // Kept in _finger so that Lift ends the touch where the drag left it.
    _finger = _finger + engine::Vector2(40, 0);
    engine::Input::InjectTouch(0, engine::TouchPhase::Moved, _finger);
    Frames(2);
    EXPECT_GT(Holder()->LocalPosition().x, before.x);
    Lift();
    EXPECT_FALSE(Level()->_laser->BeamShown()) << "lifting the finger puts the beam out";
    EXPECT_TRUE(tool->ActiveSelf()) << "the tool stays out";
}

TEST_F(LaserCutterRules, AnActivatorFiresOnceAndCutsItsHole) {
    // A count of 2 keeps the first hit from winning, which would put the tool away before it can
    // pass the activator again.
    Start(Rules({{{1.0f, 1.0f}, {2.0f, 2.0f}}}, 2));
    PressAfterIntro();
    auto* first = Activators()[0];
    auto* terrain = Level()->_destructible.Get();
    // 1.0 / 0.5 = 2 on both axes, so the hole of diameter 0.6 falls on block (2, 2).
    auto* block = terrain->BlockAt(2, 2);
    ASSERT_NE(block, nullptr);
    // Counts outline points rather than polygons, since a cut can reshape a block without changing
    // how many polygons it has.
    auto points = [&] {
        size_t n = 0;
        for (const auto& polygon : block->polygons)
            n += polygon.size();
        return n;
    };
    size_t pointsBefore = points();
    PlaceTool({1.0f, 1.0f, -0.3f});
    EXPECT_TRUE(first->Fired());
    EXPECT_FALSE(first->_collider->Enabled());
    EXPECT_FALSE(first->_visual->ActiveSelf());
    EXPECT_TRUE(first->_clipper->GetGameObject()->ActiveSelf());
    EXPECT_NE(points(), pointsBefore) << "the hole is cut";
    EXPECT_EQ(Level()->_activatedClipperCount, 1);
    // Away and back again: no second count.
    PlaceTool({0.0f, 0.0f, -0.3f});
    PlaceTool({1.0f, 1.0f, -0.3f});
    // The collider is off by now, so the second pass cannot get as far as Fire; this direct call
    // checks that Fire itself refuses a repeat.
    first->Fire();
    EXPECT_EQ(Level()->_activatedClipperCount, 1);
    EXPECT_FALSE(Controller()->_finished);
}

TEST_F(LaserCutterRules, ACountOfOneWinsAtTheFirstActivatorAndPutsTheToolAway) {
    Start(Rules({{{1.0f, 1.0f}, {2.0f, 2.0f}}}, 1));
    PressAfterIntro();
    PlaceTool({1.0f, 1.0f, -0.3f});
    EXPECT_TRUE(Controller()->_finished);
    EXPECT_FALSE(Clipper()->_clipper->ActiveSelf());
    EXPECT_FALSE(Level()->_laser->BeamShown());
    EXPECT_FALSE(Level()->_laser->_laserModelParent->GetGameObject()->ActiveSelf());
    // Moves the holder while the tool beneath it is switched off, so the tool reaches the second
    // activator's point without touching it off.
    PlaceTool({2.0f, 2.0f, -0.3f});
    EXPECT_FALSE(Activators()[1]->Fired()) << "the put-away tool fires nothing";
    EXPECT_EQ(Scores, std::vector<int>{150});
}

TEST_F(LaserCutterRules, TheWinScores150AtOnceAndFinishes2Point7SecondsLater) {
    Start(Rules({{{1.0f, 1.0f}, {2.0f, 2.0f}}}, 2));
    PressAfterIntro();
    PlaceTool({1.0f, 1.0f, -0.3f});
    EXPECT_TRUE(Scores.empty());
    PlaceTool({2.0f, 2.0f, -0.3f});
    EXPECT_EQ(Scores, std::vector<int>{150});
    EXPECT_TRUE(Level()->_plungerObject->ActiveSelf()) << "the plunger comes in";
    // The win falls within PlaceTool's three frames, so up to 3/64, about 0.05 s, may already have
    // passed. 2.55 + 0.05 is still short of 2.7, and 2.55 + 0.25 = 2.8 is beyond it.
    Seconds(2.55);
    EXPECT_FALSE(_finished.has_value());
    Seconds(0.25);
    ASSERT_TRUE(_finished.has_value());
    EXPECT_TRUE(*_finished);
    EXPECT_EQ(Scores, std::vector<int>{150}) << "scored once";
}

TEST_F(LaserCutterRules, TheExitEventTakesTheMarkedBlocksAndOnlyThemWithThePlunger) {
    // The wall's indices end at 5, so (9, 9) matches no block: it is not taken, and it stays in
    // the list.
    Start(Rules({{{1.0f, 1.0f}}}, 1, 0, 2, {{1, 1}, {2, 3}, {9, 9}}));
    auto* level = Level();
    ASSERT_EQ(level->objectsToVacuum.size(), 2u) << "the two cells inside the grid are taken";
    ASSERT_EQ(level->_objectsToVacuumIndex.size(), 1u) << "the taken coordinates leave the list";
    EXPECT_EQ(level->_objectsToVacuumIndex[0], (LC::BlockCoordinate{9, 9}));
    auto* plunger = level->_plungerObject.Get();
    // The plunger is switched on and its event called by hand, so the test needs neither a win nor
    // a running animation.
    plunger->SetActive(true);
    plunger->GetComponent<LC::PlumperExitAnimatorEvent>()->ExitEvent();
    auto* terrain = level->_destructible.Get();
    EXPECT_EQ(terrain->BlockAt(1, 1)->GetTransform()->Parent(), plunger->GetTransform());
    EXPECT_EQ(terrain->BlockAt(2, 3)->GetTransform()->Parent(), plunger->GetTransform());
    EXPECT_EQ(terrain->BlockAt(0, 0)->GetTransform()->Parent(), terrain->GetTransform());
}

TEST_F(LaserCutterRules, TheLevelIndexWrapsAroundTheList) {
    struct Case {
        int index, expected;
    };
    for (Case c : {Case{0, 0}, Case{1, 1}, Case{2, 0}, Case{5, 1}}) {
        SCOPED_TRACE(c.index);
        // Two levels, so the index is taken modulo 2: 2 gives level 0 and 5 gives level 1.
        Start(Rules({{{1.0f, 1.0f}}, {{1.0f, 1.0f}, {2.0f, 2.0f}}}, 1, c.index));
        EXPECT_EQ(Level()->GetGameObject()->Name, "Level" + std::to_string(c.expected));
        // SetUp runs once per test, not per turn, so the next Start needs the engine reset and its
        // modules installed here.
        ResetEngine();
        engine::Host::InstallModules();
    }
}

TEST_F(LaserCutterRules, ASkinItemWithoutADeviceFallsBackToDeviceZeroWithAnError) {
    struct Case {
        int item, devices, expected;
        bool error;
    };
    // Valid items run from 0 to devices - 1: item 1 fits two devices but not one, and -1 is out of
    // range as well.
    const Case cases[] = {
        {0, 2, 0, false}, {1, 2, 1, false}, {1, 1, 0, true}, {5, 2, 0, true}, {-1, 2, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.item << " of " << c.devices);
        // A new capture for each row, so an error logged by an earlier row cannot satisfy a later
        // one.
        engine::LogCapture log;
        EXPECT_EQ(LC::LaserCutterController::DeviceIndexFor(c.item, c.devices), c.expected);
        EXPECT_EQ(log.Contains("has no laser device", engine::LogLevel::Error), c.error);
    }
    Start(Rules());
    EXPECT_EQ(Level()->_laser.Get(), Level()->_laserBehaviours[0].Get());
    EXPECT_TRUE(Level()->_laserBehaviours[0]->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(Level()->_laserBehaviours[1]->GetGameObject()->ActiveSelf());
}

} // namespace
} // namespace heist::testing
