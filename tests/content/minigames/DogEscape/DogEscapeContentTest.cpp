// DogEscape's authored content: every track file loads and keeps the rules
// a player relies on, a bad file says what is wrong, and each track is won
// by its scripted taps and lost without them.
#include "tests/content/minigames/DogEscape/DogEscapeContentFixture.h"

#include "minigames/DogEscape/DogEscapeLevel.h"
#include "minigames/DogEscape/Triggers/CollectibleTrigger.h"
#include "minigames/DogEscape/Triggers/ObstacleTrigger.h"
#include "services/boot/ContentPath.h"

namespace heist::testing {
namespace {

// Loads each file straight through LoadTrackFile, so a failure shows the loader's own first error
// under the file's name.
TEST(DogEscapeTracks, EveryTrackFileLoadsWithObstaclesBothTutorialPointsAndAFinish) {
    const auto& files = DEC::TrackFiles();
    ASSERT_EQ(files.size(), 2u);
    for (auto& file : files) {
        SCOPED_TRACE(file);
        auto path = heist::services::FindContentFile(file);
        ASSERT_TRUE(path.has_value());
        auto parsed = DEC::LoadTrackFile(*path);
        // The message guards against an empty error list, since Errors[0] would otherwise be read
        // out of range.
        ASSERT_TRUE(parsed.Ok()) << (parsed.Errors.empty() ? "" : parsed.Errors[0]);
        const auto& t = *parsed.Track;
        // Accepts lengths from 550 to 650.
        EXPECT_NEAR(t.Length, 600.0f, 50.0f);
        EXPECT_GE(t.Obstacles.size(), 6u) << "six stumbles must be possible";
        int knockBacks = 0;
        // The sum must be above 0 and below the obstacle count: with 6 obstacles, 1 to 5 of them
        // knock back, so a track has both kinds.
        for (auto& o : t.Obstacles)
            knockBacks += o.KnockBack;
        EXPECT_GT(knockBacks, 0);
        EXPECT_LT(size_t(knockBacks), t.Obstacles.size());
    }
    // The play tests below index this list by level, so both tracks must be in it.
    EXPECT_EQ(DEC::Tracks().size(), 2u);
}

// Each text goes through ParseTrack under the name bad.json. The unknown-kind case has six
// obstacles and both tutorial types, which leaves the kind at index 0 as the thing to report.
TEST(DogEscapeTracks, ABadTrackFileNamesTheFileThePathAndTheReason) {
    struct Case {
        const char* Name;
        const char* Text;
        // A piece of the expected message: the place inside the JSON, or just the file name when
        // the text does not parse at all.
        const char* Expect;
    } cases[] = {
        {"not json", "{", "bad.json"},
        {"too few obstacles",
         R"({"name":"x","theme":0,"length":600,"obstacles":[{"kind":"crate","z":90,"height":5,"depth":4,"width":9}],
             "tutorials":[],"collectibles":[],"solution":[70]})",
         "/obstacles"},
        {"unknown kind",
         R"({"name":"x","theme":0,"length":600,"obstacles":[
             {"kind":"lava","z":90,"height":5,"depth":4,"width":9},{"kind":"crate","z":150,"height":5,"depth":4,"width":9},
             {"kind":"crate","z":200,"height":5,"depth":4,"width":9},{"kind":"crate","z":250,"height":5,"depth":4,"width":9},
             {"kind":"crate","z":300,"height":5,"depth":4,"width":9},{"kind":"crate","z":350,"height":5,"depth":4,"width":9}],
             "tutorials":[{"type":"FirstJump","from":50,"to":80},{"type":"DoubleJump","from":100,"to":140}],
             "collectibles":[],"solution":[70]})",
         "/obstacles/0/kind"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.Name);
        auto parsed = DEC::ParseTrack(c.Text, "bad.json");
        EXPECT_FALSE(parsed.Ok());
        ASSERT_FALSE(parsed.Errors.empty());
        // Only the first error is read, so order matters: the one-obstacle case also has an empty
        // tutorials list, yet /obstacles must be reported first.
        EXPECT_NE(parsed.Errors[0].find(c.Expect), std::string::npos) << parsed.Errors[0];
        EXPECT_NE(parsed.Errors[0].find("bad.json"), std::string::npos);
    }
}

using DogEscapeContent = DogEscapeContentFixture;

TEST_F(DogEscapeContent, TheTemplateHasAFailScreenFourFollowerPointsAndBothSkinSets) {
    Start();
    EXPECT_TRUE(Game()->_hasFailScreen);
    EXPECT_GE(Controller()->_dogController->_followerPoints.size(), 4u);
    EXPECT_NE(Controller()->_defaultPlayerController.Get(), nullptr);
    EXPECT_NE(Controller()->_rewardedPlayerController.Get(), nullptr);
    EXPECT_NE(Controller()->_defaultPlayerController.Get(), Controller()->_rewardedPlayerController.Get());
    EXPECT_FLOAT_EQ(Controller()->_tutorialPointController->_tutorialTimeScale, 0.25f);
    EXPECT_FLOAT_EQ(Controller()->_tutorialPointController->_defaultTimeScale, 1.0f);
    // The objects in the loop below are checked only after this wait, because they close when the
    // run starts.
    ASSERT_TRUE(WaitForRun()) << "the start clip's last event starts the run";
    for (auto& o : Controller()->_animationCloseObjects)
        EXPECT_FALSE(o->ActiveSelf()) << o->Name << " closes when the run starts";
}

// The parameter is both the level index given to Start and the index into DEC::Tracks().
class DogEscapeTrackPlay : public DogEscapeContentFixture, public ::testing::WithParamInterface<int> {};

TEST_P(DogEscapeTrackPlay, TheScriptedTapsWinTheTrack) {
    Start(GetParam());
    ASSERT_TRUE(WaitForRun());
    // Play stops on either outcome, so a true result only means the play ended; the next line
    // tells a win from a loss.
    ASSERT_TRUE(Play(true, [&] { return _finished.has_value(); })) << "at z " << RunnerPosition().z;
    EXPECT_EQ(_finished, true);
    EXPECT_EQ(Score, 300);
    EXPECT_EQ(Controller()->CurrentMistake(), DE::DogEscapeController::FirstMistake) << "no obstacle was hit";
    // The tutorial points slow time to 0.25, so this shows that normal speed is back by the end of
    // a win.
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
    int taken = 0;
    for (auto* gem : Controller()
                         ->CurrentLevel()
                         ->GetGameObject()
                         ->GetComponentsInChildren<DE::Triggers::CollectibleTrigger>(true))
        taken += gem->isActivated;
    EXPECT_GT(taken, 0) << "the jumps' arcs go through pick-ups";
}

// Passes false to the scripted player, and the play must still end by itself within the 60 seconds
// Play allows.
TEST_P(DogEscapeTrackPlay, WithoutTapsTheSixthStumbleLetsTheDogCatchHim) {
    Start(GetParam());
    ASSERT_TRUE(WaitForRun());
    ASSERT_TRUE(Play(false, [&] { return _finished.has_value(); }));
    EXPECT_EQ(_finished, false);
    EXPECT_EQ(Score, 0);
    EXPECT_TRUE(Controller()->IsGameOver());
    EXPECT_EQ(Controller()->CurrentMistake(), 4);
    // The runner's z is compared with the authored length of the same track; the cast is there
    // because the parameter is an int.
    EXPECT_LT(RunnerPosition().z, DEC::Tracks()[size_t(GetParam())].Length) << "caught before the finish";
}

// One value for each of the two tracks; a further track is played only if its index is added here.
INSTANTIATE_TEST_SUITE_P(Tracks, DogEscapeTrackPlay, ::testing::Values(0, 1));

} // namespace
} // namespace heist::testing
