// Deciding: the buttons, the press and the vault, the next object and the
// finish's timeline, on the stepped clock.
#include "tests/minigames/DiamondDetector/DiamondDetectorRig.h"

namespace heist::testing {
namespace {

using DiamondDetectorDecision = DiamondDetectorRig;

TEST_F(DiamondDetectorDecision, ButtonsGrowOnADetectionAndEitherChoiceBringsTheNextObject) {
    // Runs the same story once for each button, each time on a newly built scene. The trace names
    // the choice in a failure message.
    for (auto pick : {DD::DecisionButton::Decision::PressMachine, DD::DecisionButton::Decision::VaultBox}) {
        SCOPED_TRACE(pick == DD::DecisionButton::Decision::PressMachine ? "press" : "vault");
        Start({.Levels = {{7, 3}}});
        EXPECT_FALSE(PressButton()->Shown());
        ASSERT_TRUE(DetectFully());
        EXPECT_TRUE(VaultButton()->Shown());
        Seconds(0.3);
        EXPECT_NEAR(PressButton()->GetTransform()->LocalScale().x, PressButton()->InitialScale().x, 1e-4f);
        // The object and its target are read before the tap. A second later the level moves on,
        // and both calls would then answer for the next object.
        engine::GameObject* first = Level()->CurrentObject();
        auto* chosen = pick == DD::DecisionButton::Decision::PressMachine ? PressButton() : VaultButton();
        engine::Vector3 target = chosen->Target()->Position();
        Tap(chosen);
        EXPECT_FALSE(PressButton()->Shown());
        EXPECT_FALSE(VaultButton()->Shown());
        Seconds(0.55);
        EXPECT_LT((first->GetTransform()->Position() - target).Magnitude(), 1e-3f)
            << "the object flew onto its target";
        Seconds(0.5);
        ASSERT_EQ(Level()->Index(), 1) << "the next object comes a second after the tap";
        engine::GameObject* second = Level()->CurrentObject();
        EXPECT_TRUE(second->ActiveSelf());
        EXPECT_FALSE(Meter().Locked);
        EXPECT_EQ(LitBars(), 0);
        EXPECT_FALSE(Level()->_detectorTrigger->Triggered());
        // The second gem waits at x = -1.2 in the rig and slides to the middle at x = 0.
        Seconds(0.6);
        EXPECT_NEAR(second->GetTransform()->Position().x, 0.0f, 1e-3f)
            << "the next object slid to the middle";
        // The two choices leave the first object differently: the press switches it off, while the
        // vault keeps it active and makes it its own child.
        if (pick == DD::DecisionButton::Decision::PressMachine) {
            EXPECT_FALSE(first->ActiveSelf()) << "the press crushed it";
        } else {
            EXPECT_EQ(first->GetTransform()->Parent(), VaultButton()->_vaultBox->GetTransform());
            EXPECT_TRUE(first->ActiveSelf());
        }
        EXPECT_TRUE(Finishes.empty());
        TearDown();
        SetUp();
        // The rig's SetUp does not empty the recorded lists, so a test that rebuilds the scene
        // clears the one it checks.
        Finishes.clear();
    }
}

TEST_F(DiamondDetectorDecision, ThePressBurstsItsParticlesHalfWayDown) {
    Start({.Levels = {{2, 4}}});
    ASSERT_TRUE(DetectFully());
    auto* machine = PressButton()->_pressMachine.Get();
    engine::GameObject* object = Level()->CurrentObject();
    Tap(PressButton());
    Seconds(0.5);
    EXPECT_TRUE(object->ActiveSelf());
    // The press is due to crush the object about 0.8 s after the tap. The extra 0.02 s is a little
    // over one frame, so the check falls after that moment.
    Seconds(0.3 + 0.02);
    EXPECT_FALSE(object->ActiveSelf());
    EXPECT_TRUE(machine->_explosiveParticle->IsPlaying());
    // The rig's particle system starts with no steady emission and does not play on its own, so
    // this burst of 100 and the playing state come from the machine.
    EXPECT_EQ(machine->_explosiveParticle->Emission.Bursts.size(), 1u);
    EXPECT_EQ(machine->_explosiveParticle->Emission.Bursts[0].Count, 100);
}

TEST_F(DiamondDetectorDecision, AOneObjectLevelPaysOnceAtOneAndAHalfSecondsAndFinishesAtTwoAndAHalf) {
    Start({.Levels = {{8}}});
    ASSERT_TRUE(DetectFully());
    Tap(PressButton());
    // The next-object call comes 1 s after the tap and finds no object: the finish starts then.
    Seconds(1.0 + 1.5 - 0.05);
    EXPECT_TRUE(Scores.empty());
    // Counted from the tap, the score is due at 1.0 + 1.5 = 2.5 s and the finish a second later at
    // 3.5 s. The waits stop at about 2.45, 2.55, 3.45 and 3.55 s, just before and just after each.
    Seconds(0.1);
    EXPECT_EQ(Scores, std::vector<int>{150});
    Seconds(1.0 - 0.1);
    EXPECT_TRUE(Finishes.empty());
    Seconds(0.1);
    EXPECT_EQ(Finishes, std::vector<bool>{true});
    // Three more seconds show that neither event comes a second time.
    Seconds(3.0);
    EXPECT_EQ(Scores, std::vector<int>{150});
    EXPECT_EQ(Finishes, std::vector<bool>{true});
}

TEST_F(DiamondDetectorDecision, ASecondFinishIsIgnored) {
    Start({.Levels = {{8}}});
    // Finishes directly, without a detection. Two calls in the same frame would give two payments
    // if the second one counted, and three seconds cover the whole two and a half second timeline.
    Game()->FinishGame();
    Game()->FinishGame();
    Seconds(3.0);
    EXPECT_EQ(Scores, std::vector<int>{150});
    EXPECT_EQ(Finishes, std::vector<bool>{true});
}

TEST_F(DiamondDetectorDecision, ALevelIndexPastTheLevelsWrapsRound) {
    // Index 3 with two levels gives 3 mod 2 = 1, the second list, which is the one with two
    // objects.
    Start({.Levels = {{2}, {6, 4}}, .Level = 3});
    EXPECT_EQ(Level()->LevelIndex(), 1);
    EXPECT_EQ(Level()->PreciousObjects().size(), 2u);
}

TEST_F(DiamondDetectorDecision, AVaultWithoutAFreePlaceReusesItsLastPlace) {
    // Three objects share a vault with one place. After the first is stored the button must still
    // have a target, so it points at the same place again.
    Start({.Levels = {{2, 4, 6}}, .VaultPlaces = 1});
    auto* vault = VaultButton()->_vaultBox.Get();
    engine::Transform* only = vault->_objectPlaces[0].Get();
    EXPECT_EQ(VaultButton()->Target(), only);
    ASSERT_TRUE(DetectFully());
    Tap(VaultButton());
    Seconds(1.1);
    EXPECT_EQ(VaultButton()->Target(), only);
}

TEST_F(DiamondDetectorDecision, TheVaultButtonTakesAPlacePerObjectShownWhateverIsChosen) {
    Start({.Levels = {{2, 4, 6}}});
    auto* vault = VaultButton()->_vaultBox.Get();
    EXPECT_EQ(VaultButton()->Target(), vault->_objectPlaces[0].Get());
    ASSERT_TRUE(DetectFully());
    // The first object goes to the press, so place 0 stays empty. The button still moves on to
    // place 1, because places follow the object's number and not what was stored.
    Tap(PressButton());
    Seconds(1.1);
    EXPECT_EQ(VaultButton()->Target(), vault->_objectPlaces[1].Get()) << "place k belongs to object k";
}

TEST_F(DiamondDetectorDecision, AHiddenButtonTakesNoTapSoAnObjectIsDecidedOnce) {
    // Three objects leave room to see a double decision: a second advance would move the index to
    // 2.
    Start({.Levels = {{6, 2, 8}}});
    // Execute is called directly, past the touch and the collider, so what refuses it is the
    // button's own hidden state.
    VaultButton()->Execute();
    Seconds(1.2);
    EXPECT_EQ(Level()->Index(), 0) << "a button tapped before any detection decided";
    ASSERT_TRUE(DetectFully());
    Tap(PressButton());
    // A second finger on the other button in the same moment finds it hidden.
    VaultButton()->Execute();
    Seconds(1.2);
    EXPECT_EQ(Level()->Index(), 1);
    // Allows for a second advance that comes late, well beyond the one-second wait between a
    // choice and the next object.
    Seconds(2.0);
    EXPECT_EQ(Level()->Index(), 1) << "one object was decided twice";
}

TEST_F(DiamondDetectorDecision, DeactivationStopsListeningToTheFinger) {
    Start({.Levels = {{5}}});
    Game()->OnJustBeforeMiniGameDeActivated();
    // The event is raised by hand, as the background would on a press. A controller still attached
    // would send the detector's target to PressTarget.
    Control()->_inputManager->OnSelected.Raise();
    EXPECT_NE(TargetPosition(), DD::DiamondDetectorController::PressTarget);
}

} // namespace
} // namespace heist::testing
