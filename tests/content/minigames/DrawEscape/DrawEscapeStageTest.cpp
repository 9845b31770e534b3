// The stage flow: doors with and without a key, animated and plain doors,
// the door particles, outfits and what they do to the guards, police
// radars and patrols, and the key's pickup.
#include "tests/content/minigames/DrawEscape/DrawEscapeFixture.h"

namespace heist::testing {
namespace {

using DE::Collectable;

class DrawEscapeStage : public DrawEscapeFixture {
public:
    // Stage flow events, stamped with game time.
    void Watch() {
        // Both marks carry scaled game time, so tests can subtract one from another to measure a
        // delay. The objects hooked here belong to the running level, so Watch has to follow
        // Start.
        Level()->OnMinigameFinish.Attach([this] {
            Marks.push_back({"finish", engine::Time::ScaledTimeAsDouble()});
        });
        Thief()->OnUnlock.Attach([this] { Marks.push_back({"unlock", engine::Time::ScaledTimeAsDouble()}); });
        Game()->Scored.Attach([this](int amount, auto) { Scores.push_back(amount); });
    }
    // Gives the time of the earliest mark with that name, or -1 when there is none. Later marks of
    // the same name are ignored; Count tells how many there were.
    double TimeOf(const std::string& what) const {
        for (auto& [name, t] : Marks)
            if (name == what) return t;
        return -1;
    }
    int Count(const std::string& what) const {
        int n = 0;
        for (auto& m : Marks)
            n += m.first == what;
        return n;
    }
    std::vector<std::pair<std::string, double>> Marks;
    std::vector<int> Scores;
};

TEST_F(DrawEscapeStage, TheDoorWithoutAKeyConfusesAndHintsAndOpensOnceTheKeyIsThere) {
    Start(0);
    Watch();
    DE::DrawEscapeCollectableObject* door = Door(0);
    DE::Stage& stage = StageAt(0);
    // Both flags are set to the opposite of what the door should leave behind, so the checks below
    // prove that the door changed them.
    Thief()->Traversing = true;
    Drawer()->_enable = false;
    // Calls the door's handler directly, so the outcome depends on neither a drawn path nor a
    // physics contact.
    door->OnCollected(Thief());
    EXPECT_FALSE(Thief()->Traversing) << "the walk stops at a locked door";
    EXPECT_FALSE(Thief()->Unlocking);
    EXPECT_TRUE(door->GetComponent<engine::Collider>()->Enabled()) << "a locked door stays collectable";
    // Checks at 0.15 s and again at 0.25 s, one on each side of the 0.2 s delay.
    Seconds(0.15);
    EXPECT_FALSE(Drawer()->_enable);
    Seconds(0.1);
    EXPECT_TRUE(Drawer()->_enable) << "0.2 s later the hint gives the drawing back";
    EXPECT_TRUE(stage.KeyParticle->ActiveSelf()) << "and shows where the key is";
    // Taken at 0.25 s, after the hint but before the pulse starts at about 0.4 s, so it is the
    // resting scale. The next check comes at 0.55 s, in the middle of the pulse.
    engine::Vector3 keyScale = stage.Key->GetTransform()->LocalScale();
    Seconds(0.3);
    EXPECT_GT(stage.Key->GetTransform()->LocalScale().x, keyScale.x * 1.2f)
        << "the key pulses 0.2 s after the hint";
    Seconds(1.0);
    EXPECT_NEAR(stage.Key->GetTransform()->LocalScale().x, keyScale.x, 1e-3f) << "and settles back";

    // Second visit, key in hand: the door opens.
    Thief()->HasKey = true;
    // Read just before the touch, so that the difference from the unlock mark is the door's own
    // delay, give or take two frames.
    double at = engine::Time::ScaledTimeAsDouble();
    door->OnCollected(Thief());
    EXPECT_TRUE(Thief()->Unlocking);
    EXPECT_FALSE(door->GetComponent<engine::Collider>()->Enabled());
    // The marks are in scaled time, so a slowed or stopped clock would distort the delays measured
    // below.
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    ASSERT_TRUE(StepUntil([&] { return FinishedWith().has_value(); }, 5));
    EXPECT_NEAR(TimeOf("unlock") - at, DE::DrawEscapeCollectableObject::UnlockDelaySeconds, 2 * Dt);
    // A plain door: 0.2 s leaf and three 0.1 s legs; the last stage's door wins the level.
    EXPECT_NEAR(TimeOf("finish") - TimeOf("unlock"), 0.5, 3 * Dt);
    EXPECT_EQ(Count("finish"), 1);
    // Comparing the whole list also proves that the win was paid once, not just that the amount is
    // right.
    EXPECT_EQ(Scores, std::vector<int>{DE::DrawEscapeMinigameManager::WinScore});
    EXPECT_TRUE(*FinishedWith());
    // Euler angles read back in the range 0 to 360, so a yaw of -50 shows as 310.
    EXPECT_NEAR(stage.DoorObject->GetTransform()->EulerAngles().y, 310.0f, 0.5f) << "the leaf turned to -50";
}

TEST_F(DrawEscapeStage, AnAnimatedAndAPlainDoorBothBeginTheNextRoomHalfASecondAfterTheUnlock) {
    struct Case {
        const char* Name;
        int Level;
        bool Animated;
    } cases[] = {{"plain door", 1, false}, {"animated door", 3, true}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TearDown();
        SetUp();
        Start(c.Level);
        Watch();
        // Guards the table itself: if the level data swapped its doors, both cases might test the
        // same kind without anyone noticing.
        ASSERT_EQ(StageAt(0).DoorHaveAnimator, c.Animated);
        int entered = 0;
        int lastStage = Level()->CurrentStageIndex();
        double enteredAt = -1;
        Thief()->HasKey = true;
        StandAtDoor(0);
        Door(0)->OnCollected(Thief());
        // The condition never returns true, so this runs the full 3 s and its result is ignored.
        // Stopping at the first change of room would miss a door that advances the level twice.
        StepUntil(
            [&] {
                // Compares with the last index seen, so each change counts once however many
                // frames the room lasts.
                if (Level()->CurrentStageIndex() != lastStage) {
                    lastStage = Level()->CurrentStageIndex();
                    ++entered;
                    enteredAt = engine::Time::ScaledTimeAsDouble();
                }
                return false;
            },
            3.0);
        EXPECT_EQ(entered, 1) << "the next room begins once";
        EXPECT_EQ(Level()->CurrentStageIndex(), 1);
        EXPECT_NEAR(enteredAt - TimeOf("unlock"), 0.5, 3 * Dt);
        // Another room is left, so the first door must not end the level.
        EXPECT_EQ(Count("finish"), 0);
        // The camera stands at the new room and its drawer takes the finger.
        engine::Vector3 view = StageAt(1).CameraViewTransform->Position();
        EXPECT_LT(Vector3Distance(Camera()->GetTransform()->Position(), view), 1e-3f);
        EXPECT_TRUE(StageAt(1).PathDrawer->HasInput());
        EXPECT_FALSE(StageAt(0).PathDrawer->HasInput()) << "a left room's drawer hears no finger";
        EXPECT_FALSE(Thief()->Unlocking);
        // He walked out to the next room's entrance.
        engine::Vector3 entrance = StageAt(0).ExitWayEnd->GetTransform()->Position();
        // Measures on the ground plane, leaving out any difference in height between the thief and
        // the marker.
        EXPECT_LT(engine::Vector2(ThiefAt().x - entrance.x, ThiefAt().z - entrance.z).Magnitude(), 0.05f);
        if (c.Animated) {
            EXPECT_GT(StageAt(0).DoorObject->Find("Leaf")->GetTransform()->LocalPosition().x, 1.0f)
                << "the leaf slid open";
        }
    }
}

TEST_F(DrawEscapeStage, DoorParticlesAreRedUntilTheRoomsOwnKeyIsFound) {
    // Reads the tint from the room's first checkpoint particle, which stands for the door's state
    // in the checks below.
    auto startColor = [](DE::Stage& s) { return s._doorCheckpointParticles[0]->Main.StartColor.ColorMax; };
    Start(3); // two rooms, each with its own key
    EXPECT_EQ(startColor(StageAt(0)), DE::DrawEscapeLevelManager::LockedFirstStageColor);
    // Hands the key's collider to the trigger handler, as a physics contact would, without walking
    // him there.
    Thief()->OnTriggerEnter(StageAt(0).Key->GetComponent<engine::Collider>());
    EXPECT_TRUE(Thief()->HasKey);
    EXPECT_EQ(startColor(StageAt(0)), DE::DrawEscapeLevelManager::OpenColor);
    // No drawn path brought him here, so he is placed at the door before it is opened.
    StandAtDoor(0);
    Door(0)->OnCollected(Thief());
    ASSERT_TRUE(StepUntil([&] { return Level()->CurrentStageIndex() == 1; }, 3));
    EXPECT_EQ(startColor(StageAt(1)), DE::DrawEscapeLevelManager::LockedColor);
    EXPECT_FALSE(Thief()->HasKey) << "a room with its own key wants that key";

    TearDown();
    SetUp();
    Start(1); // the second room has no key: the first one's opens it
    // Sets the flag directly and skips the pickup. The flag must survive the change of room here,
    // unlike in the level above, where the second room has its own key.
    Thief()->HasKey = true;
    StandAtDoor(0);
    Door(0)->OnCollected(Thief());
    ASSERT_TRUE(StepUntil([&] { return Level()->CurrentStageIndex() == 1; }, 3));
    EXPECT_EQ(startColor(StageAt(1)), DE::DrawEscapeLevelManager::OpenColor);
    EXPECT_TRUE(Thief()->HasKey);
}

TEST_F(DrawEscapeStage, AKeyWithoutItsOwnAnimationFliesIntoTheThiefAndShowsInHisHand) {
    Start(0);
    DE::DrawEscapeCollectableObject* key = StageAt(0).Key.Get();
    ASSERT_FALSE(key->IsHavingAnimator);
    // Asserted first because a key with its own animation is outside what this test covers.
    bool collected = false;
    Thief()->OnKeyCollect.Attach([&] { collected = true; });
    Thief()->OnTriggerEnter(key->GetComponent<engine::Collider>());
    EXPECT_TRUE(collected);
    EXPECT_TRUE(key->IsCollected);
    EXPECT_FALSE(key->GetComponent<engine::Collider>()->Enabled());
    // The key in his hand stays hidden while the picked one is still flying. By 0.25 s the two
    // have swapped: the picked one is inactive and the one in his hand shows.
    EXPECT_FALSE(Thief()->Key->ActiveSelf());
    Seconds(0.25);
    EXPECT_FALSE(key->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(Thief()->Key->ActiveSelf());
    // Touched again, a collected key does nothing.
    collected = false;
    // The key's collider is off by now, so calling the handler directly is what puts the second
    // touch to the test.
    Thief()->OnTriggerEnter(key->GetComponent<engine::Collider>());
    EXPECT_FALSE(collected);
}

TEST_F(DrawEscapeStage, ThePoliceOutfitBlindsTheDoorsGuardsAndTheThiefOutfitOpensTheirEyesAgain) {
    Start(1);
    // The scripted play goes through the first room, because the outfits and the guard used here
    // belong to the second.
    ASSERT_TRUE(PlayUntilStage(1));
    DE::DrawEscapePoliceBehaviour* guard = StageAt(1).HolderPolices.at(0).Get();
    ASSERT_TRUE(guard->IsRadarOn());
    ASSERT_FALSE(guard->IsPatrolling);
    // Counts changes from here on, so the total also shows when a request was ignored.
    int changes = 0;
    Thief()->OnOutfitChange.Attach([&] { ++changes; });

    Thief()->ChangeOutfit(Collectable::PoliceOutfit);
    // The checks at 0.65 s and 0.75 s lie on either side of the 0.7 s spin. The outfit, the
    // animator, the guard's radar and the drawing lock are all read just after the swap.
    Seconds(0.65);
    EXPECT_EQ(Thief()->Outfit, DE::Outfit::Prisoner) << "0.7 s of spin first";
    Seconds(0.1);
    EXPECT_EQ(Thief()->Outfit, DE::Outfit::Police);
    EXPECT_EQ(Thief()->Animator.Get(), Thief()->PoliceCostumeAnimator.Get());
    EXPECT_TRUE(Thief()->PoliceCostumeAnimator->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(Thief()->GetGameObject()->Find("Prisoner")->ActiveSelf());
    EXPECT_FALSE(guard->IsRadarOn()) << "a guard does not see a colleague";
    EXPECT_TRUE(guard->IsPatrolling) << "and leaves the door";
    EXPECT_FALSE(Drawer()->_enable) << "drawing waits for the costume's animation";
    ASSERT_TRUE(StepUntil([&] { return Drawer()->_enable; }, 2))
        << "the new costume's animation event gives it back";
    // The radar's tint is checked half a second later than its on and off state, which leaves the
    // colour time to settle.
    Seconds(0.5);
    EXPECT_EQ(guard->RadarLight->Color, DE::DrawEscapeLevelManager::DisguisedRadarColor);

    // An outfit he already wears changes nothing.
    DE::DrawEscapeCollectableObject* pickup = StageAt(1).Outfits.at(0).Get();
    pickup->OnCollected(Thief());
    // Longer than the 0.7 s spin, so a change that had started would have raised the count by now.
    Seconds(1.0);
    EXPECT_EQ(changes, 1);

    Thief()->ChangeOutfit(Collectable::ThiefOutfit);
    Seconds(0.75);
    EXPECT_EQ(Thief()->Outfit, DE::Outfit::Thief);
    EXPECT_TRUE(guard->IsRadarOn());
    Seconds(0.5);
    EXPECT_EQ(guard->RadarLight->Color, guard->DefaultColor);
    EXPECT_EQ(changes, 2);
}

TEST_F(DrawEscapeStage, AGreenRadarCannotCatchAndTheDefaultColourCatchesAgain) {
    Start(1);
    DE::DrawEscapePoliceBehaviour* police = Police(0);
    engine::Collider* radar = police->GetComponent<engine::Collider>();
    // The tint also decides whether the radar can catch: green disarms it, and the default colour
    // below arms it again.
    police->RadarColorChange(DE::DrawEscapeLevelManager::DisguisedRadarColor);
    // Stand him inside the cone: the physics would report it at the next step.
    Thief()->GetTransform()->SetPosition(World(0, 1.0f, 0.5f));
    Seconds(0.5);
    EXPECT_FALSE(Thief()->IsCaught);
    police->RadarColorChange(police->DefaultColor);
    EXPECT_TRUE(radar->Enabled());
    // He has not moved since he was placed, so the radar has to catch someone who was already
    // inside when it was switched back on.
    Seconds(0.2);
    EXPECT_TRUE(Thief()->IsCaught);
}

TEST_F(DrawEscapeStage, ASleepingPoliceSwitchesItsRadarOffForGood) {
    Start(2);
    DE::DrawEscapePoliceBehaviour* sleeper = Police(0);
    ASSERT_EQ(sleeper->StartStatus, DE::StartStatus::Sleeping);
    EXPECT_TRUE(sleeper->IsRadarOn());
    // The radar starts switched on and goes off later, so the test waits for that instead of
    // expecting it at once.
    ASSERT_TRUE(StepUntil([&] { return !sleeper->IsRadarOn(); }, 2))
        << "its sleep animation turns the radar off";
    EXPECT_LT(sleeper->RadarLight->Color.a, 0.3f) << "and dims the cone";
    // On a police who is awake this call switches the radar back on, as the green radar test
    // shows. A sleeper has to ignore it.
    sleeper->RadarColorChange(sleeper->DefaultColor);
    EXPECT_FALSE(sleeper->IsRadarOn());
    Thief()->GetTransform()->SetPosition(World(0, -2.0f, 0.0f));
    // Longer than the 0.2 s that is enough for a catch in the green radar test.
    Seconds(0.3);
    EXPECT_FALSE(Thief()->IsCaught);
}

TEST_F(DrawEscapeStage, APatrolWalksItsPointsInOrderWithAWaitAtEach) {
    Start(0);
    // A guard of our own: points A, B, C.
    engine::GameObject* room = Room(0);
    engine::GameObject* go = engine::GameObject::Create("Patroller", room);
    // At the room's origin, so the offsets of the points are also the distances he has to cover.
    go->GetTransform()->SetLocalPosition({0, 0, 0});
    auto* police = go->AddComponent<DE::DrawEscapePoliceBehaviour>();
    const engine::Vector3 points[] = {{2, 0, 0}, {2, 0, 3}, {-2, 0, 3}};
    for (auto& p : points) {
        engine::GameObject* point = engine::GameObject::Create("Point", room);
        point->GetTransform()->SetLocalPosition(p);
        police->_patrolPoints.push_back(point->GetTransform());
    }
    // The points and the start status have to be in place before Initialize, which starts the
    // patrol from them.
    police->StartStatus = DE::StartStatus::Patrolling;
    police->Initialize();
    ASSERT_TRUE(police->IsPatrolling);
    // The points are local to the room, so its position is added to compare them in world space.
    // This holds as long as the room is neither turned nor scaled.
    auto at = [&](int i) {
        return Vector3Distance(go->GetTransform()->Position(), room->GetTransform()->Position() + points[i]);
    };
    // A lies straight along +x from the start, which is a yaw of 90 degrees.
    Seconds(1.0);
    EXPECT_NEAR(go->GetTransform()->EulerAngles().y, 90.0f, 0.5f) << "turned towards A in 1 s";
    // The extra frame absorbs rounding in the stepped clock. He then waits 5 s at the point, so a
    // check slightly after the arrival still finds him there.
    Seconds(2.0 + Dt);
    EXPECT_LT(at(0), 1e-3f) << "at A after 3 s";
    // The legs are 2, 3, 4 and 5 units long, yet each is given 3 s, so a leg has a fixed duration
    // and not a fixed speed. With the 5 s waits he reaches A at 3 s, B at 11 s, C at 19 s and A
    // again at 27 s.
    Seconds(5.0 + 3.0);
    EXPECT_LT(at(1), 1e-3f) << "waits 5 s, then 3 s to B";
    Seconds(8.0);
    EXPECT_LT(at(2), 1e-3f) << "then C";
    Seconds(8.0);
    EXPECT_LT(at(0), 1e-3f) << "and round again to A";
    // Stopped during the wait at A. A patrol still running would need 8 s to stand at B, so the 10
    // s below would show it.
    police->StopPatrol();
    engine::Vector3 stopped = go->GetTransform()->Position();
    Seconds(10.0);
    EXPECT_LT(Vector3Distance(go->GetTransform()->Position(), stopped), 1e-4f)
        << "a stopped patrol stays stopped";
}

} // namespace
} // namespace heist::testing
