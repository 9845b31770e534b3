// MoneyGun's rules on a bare showroom: prices and purchases, the swell, the
// win's timing, the aim and the spray's start.
#include "tests/minigames/MoneyGun/MoneyGunRig.h"

#include "engine/log/Log.h"

#include <cmath>

namespace heist::testing {
namespace {

using MoneyGun = MoneyGunRig;

// Hits the first object directly, without the gun, once more than its purchase needs, and checks
// the label and the bought state after each note.
TEST_F(MoneyGun, EachNoteTakesTenAndTheObjectIsBoughtWhenNothingIsLeft) {
    struct Case {
        const char* Name;
        int Price;
        int NotesToBuy;
        std::vector<std::string> Labels; // after each note, one more than needed
    };
    // For twenty-five the price goes 15, 5, -5. The label never shows the negative number,
    // although the price itself keeps it.
    const Case cases[] = {
        {"thirty", 30, 3, {"$20", "$10", "$0", "$0"}},
        // Not a multiple of ten: the third note takes it to -5, which buys it; the label stops at $0.
        {"twenty-five", 25, 3, {"$15", "$5", "$0", "$0"}},
        {"ten", 10, 1, {"$0", "$0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        SetUp();
        // The second object, at 1000, stays unbought, so buying the first does not win the game in
        // the middle of the test.
        Start({c.Price, 1000});
        EXPECT_EQ(Label(0), "$" + std::to_string(c.Price)) << "the tag is set on the first frame";
        int upgrades = 0;
        Item(0)->OnUpgraded.Attach([&] { ++upgrades; });
        for (size_t n = 0; n < c.Labels.size(); ++n) {
            Item(0)->Hit();
            EXPECT_EQ(Label(0), c.Labels[n]) << "after note " << n + 1;
            // n counts from 0, so n + 1 notes have been taken: at 30 the third note, n = 2, is the
            // first to make this true.
            EXPECT_EQ(Item(0)->IsUpgraded(), int(n) + 1 >= c.NotesToBuy) << "after note " << n + 1;
        }
        EXPECT_EQ(upgrades, 1) << "bought once; later notes change nothing";
        // For twenty-five this is 25 - 30 = -5, and the extra note must not take it to -15.
        EXPECT_EQ(Item(0)->Price(), c.Price - 10 * c.NotesToBuy) << "later notes leave the price alone";
        EXPECT_TRUE(Item(0)->_animator->Enabled()) << "the upgrade animation plays";
        TearDown();
    }
}

// A note lowers the price at once, but the swell belongs to the first note until it has ended.
TEST_F(MoneyGun, NotesDuringTheSwellLowerThePriceWithoutRestartingIt) {
    Start({100, 100});
    auto* poor = Item(0)->_poorObject->GetTransform();
    Item(0)->Hit();
    EXPECT_TRUE(Item(0)->IsTweening());
    Seconds(0.1);
    Item(0)->Hit();
    Item(0)->Hit();
    // Three notes of ten from 100: the two that came during the swell were counted in full.
    EXPECT_EQ(Item(0)->Price(), 70);
    EXPECT_GT(poor->LocalScale().x, 1.0f) << "swelling out";
    EXPECT_LE(poor->LocalScale().x, MG::UpgradableObject::SwellFactor + 1e-4f);
    // Leaves only what is played from here on, so the haptic counted below belongs to the end of
    // the swell.
    engine::Haptics::ClearRecorded();
    // The first swell ends 0.22 s after the first note, not after the later ones.
    Seconds(0.13);
    // 0.23 s have passed since the first note. Had the notes at 0.1 s restarted the swell, it
    // would run until 0.32 s and still be going here.
    EXPECT_FALSE(Item(0)->IsTweening());
    EXPECT_NEAR(poor->LocalScale().x, 1.0f, 1e-5f) << "the shake ends where it began";
    ASSERT_EQ(Count(engine::HapticOperation::PlayTransient), 1) << "one swell, one haptic at its end";
    EXPECT_FLOAT_EQ(engine::Haptics::Recorded().back().Intensity, 1.0f);
    EXPECT_FLOAT_EQ(engine::Haptics::Recorded().back().Sharpness, 0.0f);
    Item(0)->Hit();
    EXPECT_TRUE(Item(0)->IsTweening()) << "the next note may swell again";
}

// The win is timed from the last purchase: the score at 0.5 s and the finish at 3 s are both
// measured from that note, not from each other.
TEST_F(MoneyGun, BuyingTheLastObjectScoresHalfASecondLaterAndFinishesThreeSecondsLater) {
    struct Case {
        const char* Name;
        std::vector<int> Prices;
    };
    const Case cases[] = {{"one object wins at once", {10}}, {"three objects", {10, 20, 10}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        SetUp();
        Start(c.Prices);
        // Buys all but the last object; with a single object the loop does not run. The prices are
        // multiples of ten, so price / 10 is the exact number of notes.
        for (size_t i = 0; i + 1 < c.Prices.size(); ++i)
            for (int n = 0; n < c.Prices[i] / 10; ++n)
                Item(int(i))->Hit();
        // Longer than the 3 s a win takes to finish, so a win started too early would have shown
        // up by now.
        Seconds(4.0);
        EXPECT_TRUE(Scores.empty()) << "nothing is paid before the last purchase";
        EXPECT_FALSE(FinishedWith.has_value());
        int last = int(c.Prices.size()) - 1;
        for (int n = 0; n < c.Prices.back() / 10; ++n)
            Item(last)->Hit();
        // No frame has been stepped since the last note, so this is the exact time of the
        // purchase.
        double boughtAt = Now();
        engine::Haptics::ClearRecorded();
        Seconds(3.2);
        ASSERT_EQ(Scores, std::vector<int>{MG::MoneyGunMinigameManager::WinScore});
        // The clock moves in whole frames, so an event may come up to one frame off its time; the
        // small extra absorbs rounding.
        EXPECT_NEAR(ScoredAt - boughtAt, 0.5, Dt + 1e-6);
        ASSERT_EQ(FinishedWith, std::optional<bool>(true));
        EXPECT_NEAR(FinishedAt - boughtAt, 3.0, Dt + 1e-6);
        EXPECT_TRUE(Game()->_animator->Enabled()) << "the final animation plays";
        // Looks through the whole recording because the last purchase can play haptics of its own
        // beside the one from the win.
        bool failure = false;
        for (auto& call : engine::Haptics::Recorded())
            failure |= call.Operation == engine::HapticOperation::PlayPreset &&
                       call.Pattern == engine::HapticPattern::Failure;
        EXPECT_TRUE(failure) << "the win plays the failure-pattern haptic";
        TearDown();
    }
}

TEST_F(MoneyGun, TheAimStaysInItsBoxAndTurnsTheGun) {
    Start({100});
    // Called directly, so the gun takes its input from here on without waiting for the game to get
    // there.
    Gun()->Initialize();
    EXPECT_TRUE(Gun()->_cameraFollow->Enabled()) << "aiming enables the camera follow";
    struct Step {
        // The steps build on each other, and movement past an edge is not remembered: 0.5 + 0.8
        // stops at 1, then -3 stops at -1, and 0.4 back from there gives -0.6.
        float Dx, Dy;
        float X, Y; // the aim target after it
    };
    // 0.01 world units a pixel, held in [-1, 1] on both axes.
    const Step steps[] = {
        {50, 20, 0.5f, 0.2f}, {80, -10, 1.0f, 0.1f}, {-300, -500, -1.0f, -1.0f}, {40, 250, -0.6f, 1.0f}};
    auto* aim = Gun()->_targetPosWithoutLerp.Get();
    for (const Step& s : steps) {
        Drag(s.Dx, s.Dy);
        EXPECT_NEAR(aim->Position().x, s.X, 1e-5f) << s.Dx << "," << s.Dy;
        EXPECT_NEAR(aim->Position().y, s.Y, 1e-5f) << s.Dx << "," << s.Dy;
    }
    // The model needs time to catch up with the target, and easing only comes close to it, hence
    // the wider tolerance below.
    Seconds(1.5);
    auto* model = Gun()->CharacterModel->GetTransform();
    EXPECT_NEAR(model->Position().x, -0.6f, 0.01f) << "the model has eased onto the aim";
    EXPECT_NEAR(model->Position().y, 1.0f, 0.01f);
    // With the aim at (-0.6, 1) the angles are -10 and -4.2.
    engine::Vector3 euler = Gun()->CurrentEulerAngles();
    EXPECT_NEAR(euler.x, -10.0f, 1e-4f) << "x = -10 y";
    EXPECT_NEAR(euler.y, 7.0f * -0.6f, 1e-4f) << "y = 7 x";
}

// The finger goes down first and stays down, so the test shows that the drag, not a second press,
// is what opens the spray.
TEST_F(MoneyGun, BeforeTheFirstDragATouchNeitherSpraysNorPulses) {
    Start({100});
    Gun()->Initialize();
    Input()->OnSelected.Raise();
    Seconds(0.5);
    EXPECT_FALSE(Gun()->IsSprayOn());
    EXPECT_EQ(Count(engine::HapticOperation::PlayTransient), 0);
    // A single pixel is enough; what counts is that a drag happened.
    Drag(1, 0);
    Frame();
    EXPECT_TRUE(Gun()->IsSprayOn()) << "the first drag lets the held finger spray";
    SecondsFreeingTheLock(0.25);
    // The half second of touching before the drag left no pulse, so both of these come from after
    // it.
    EXPECT_EQ(Count(engine::HapticOperation::PlayTransient), 2) << "a light pulse every 0.125 s";
    for (auto& call : engine::Haptics::Recorded()) {
        if (call.Operation == engine::HapticOperation::PlayTransient) {
            EXPECT_FLOAT_EQ(call.Intensity, 0.75f);
        }
    }
    Input()->OnReleased.Raise();
    EXPECT_FALSE(Gun()->IsSprayOn()) << "a lifted finger stops the spray";
    engine::Haptics::ClearRecorded();
    Seconds(0.5);
    EXPECT_EQ(Count(engine::HapticOperation::PlayTransient), 0) << "and the pulses";
    Input()->OnSelected.Raise();
    Frame();
    EXPECT_TRUE(Gun()->IsSprayOn()) << "once aimed, a press sprays again";
    // The half second since the release is longer than the 0.125 s between pulses, so one is
    // already due when the finger comes down.
    EXPECT_EQ(Count(engine::HapticOperation::PlayTransient), 1)
        << "the time without a finger counts: the press pulses on its first frame";
}

TEST_F(MoneyGun, DeactivationUnhooksTheGun) {
    Start({100});
    // Hooks up the input first; without that the checks below would pass for a gun that had never
    // listened.
    Gun()->Initialize();
    Game()->DeActivateMiniGame();
    auto* aim = Gun()->_targetPosWithoutLerp.Get();
    // A gun still listening would move the aim to (0.5, 0.5).
    Drag(50, 50);
    EXPECT_EQ(aim->Position(), engine::Vector3::Zero()) << "no drag is heard after deactivation";
    Input()->OnSelected.Raise();
    EXPECT_FALSE(Gun()->IsSprayOn());
}

} // namespace
} // namespace heist::testing
