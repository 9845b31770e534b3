// The vault dial's rules, headless on the stepped clock without any
// content: a dial with four tumblers under a full-screen touch relay, turned
// by injected touches.
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/extras/Haptics.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Input/InputEventHandler.h"
#include "game/Managers/AssetsManager.h"
#include "minigames/VaultLockPick/TurnableVaultLockBehaviour.h"
#include "minigames/VaultLockPick/VaultLockNumberIndicator.h"
#include "minigames/VaultLockPick/VaultLockPickInputManager.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace heist::testing {
namespace {

namespace VL = MiniGame::VaultLockPick_Minigame::VaultLockPick_Scripts;
using VL::TurnableVaultLockBehaviour;

// ---- Closeness as a table ----

struct ClosenessCase {
    // The angles are in degrees, and Intensity is the expected result on a scale from 0 (opposite
    // the digit) to 1 (exactly on it).
    float Current, Correct, Intensity;
    bool Found;
};

// Both functions under test are static, so these cases need no engine, scene or dial.
class VaultLockCloseness : public ::testing::TestWithParam<ClosenessCase> {};

// The gap is the shorter way round the circle, and the intensity is (180 - gap) / 180. For 350 and
// 10 the gap is 20, not 340, which gives 160 / 180, about 0.89.
TEST_P(VaultLockCloseness, IntensityAndFoundFollowTheGapAroundTheCircle) {
    auto c = GetParam();
    EXPECT_NEAR(TurnableVaultLockBehaviour::Intensity(c.Current, c.Correct), c.Intensity, 1e-4f);
    EXPECT_EQ(TurnableVaultLockBehaviour::IsFound(c.Current, c.Correct), c.Found);
}

// The rows at 1.39 and 1.4 hold the found limit from both sides: the first is found, the second is
// not. Changing the tolerance means changing these rows.
INSTANTIATE_TEST_SUITE_P(Table, VaultLockCloseness,
                         ::testing::Values(ClosenessCase{180, 0, 0, false}, ClosenessCase{270, 90, 0, false},
                                           ClosenessCase{90, 90, 1, true},
                                           ClosenessCase{1.39f, 0, (180 - 1.39f) / 180, true},
                                           ClosenessCase{1.4f, 0, (180 - 1.4f) / 180, false},
                                           ClosenessCase{100, 101.39f, (180 - 1.39f) / 180, true},
                                           // Across the wrap: the same numbers as away from it.
                                           ClosenessCase{359.5f, 0.5f, 1 - 1.0f / 180, true},
                                           ClosenessCase{0.5f, 359.5f, 1 - 1.0f / 180, true},
                                           ClosenessCase{358.61f, 0, (180 - 1.39f) / 180, true},
                                           ClosenessCase{358.5f, 0, (180 - 1.5f) / 180, false},
                                           ClosenessCase{350, 10, 160.0f / 180, false},
                                           ClosenessCase{190, 10, 0, false}));

// ---- A dial turned by a finger ----

inline constexpr const char* DialSceneName = "VaultDialAlone";

// Carries the objects made by the scene builder over to the tests. Indicators are in digit order,
// so entry 0 belongs to First however the plan lists the places.
struct DialScene {
    engine::Ref<TurnableVaultLockBehaviour> Dial;
    engine::Ref<VL::VaultLockPickInputManager> Input;
    std::vector<engine::Ref<VL::VaultLockNumberIndicator>> Indicators;
};

// A static, because the builder is handed to the scene manager as a plain function without
// arguments and has no fixture to write to.
DialScene& Built() {
    static DialScene scene;
    return scene;
}

// Places First..Fourth at these angles, listed in the order given.
std::vector<std::pair<VL::PasswordPlace, float>>& Plan() {
    // Read by BuildDialScene while the scene loads, so a test that wants other angles must assign
    // them before Start(). Later changes do not reach the dial.
    static std::vector<std::pair<VL::PasswordPlace, float>> plan;
    return plan;
}

void BuildDialScene() {
    auto& s = Built();
    // The static outlives each test. Without this reset the new indicators would be appended after
    // the previous test's four, and indices 0 to 3 would still name the old ones.
    s = DialScene{};
    engine::GameObject::Create("AssetsManager")->AddComponent<Managers::AssetsManager>()->Initialize();
    engine::GameObject* canvasObject = engine::GameObject::Create("Canvas");
    canvasObject->AddComponent<engine::RectTransform>();
    canvasObject->AddComponent<engine::ui::Canvas>();
    engine::GameObject* input = engine::GameObject::Create("Input", canvasObject);
    input->AddComponent<engine::RectTransform>()->SetFill();
    // Fully transparent, but it fills the canvas and gives touches something to hit at any point
    // of the screen.
    input->AddComponent<engine::ui::Image>()->Color = engine::Color(0, 0, 0, 0);
    input->AddComponent<InputEventHandler>();
    s.Input = input->AddComponent<VL::VaultLockPickInputManager>();

    engine::GameObject* dialObject = engine::GameObject::Create("Dial");
    engine::GameObject* center = engine::GameObject::Create("Center", dialObject);
    auto* dial = dialObject->AddComponent<TurnableVaultLockBehaviour>();
    dial->_turnableCenter = center->GetTransform();
    dial->_turnSpeed = 6.0f;
    for (int i = 0; i < 4; ++i) {
        engine::GameObject* label = engine::GameObject::Create("Label", canvasObject);
        label->AddComponent<engine::RectTransform>();
        auto* text = label->AddComponent<engine::ui::Text>();
        text->SetText("?");
        // The labels are added to the canvas after the input object, so as raycast targets they
        // could catch touches meant for it.
        text->RaycastTarget = false;
        auto* indicator =
            engine::GameObject::Create("Indicator", dialObject)->AddComponent<VL::VaultLockNumberIndicator>();
        indicator->_label = text;
        indicator->CorrectNumber = i + 1;
        s.Indicators.emplace_back(indicator);
    }
    for (auto& [place, angle] : Plan()) {
        // Entries are pushed in the plan's order, which may differ from the order of the places.
        // The indicator is picked by place instead: Third has the value 3 and takes index 2, whose
        // CorrectNumber is 3.
        VL::LockNumber n;
        n.PasswordPlace = place;
        n.CorrectAngle = angle;
        n.NumberIndicator = s.Indicators[size_t(int(place) - 1)];
        dial->_lockNumbers.push_back(n);
    }
    s.Dial = dial;
}

class VaultLockDial : public ::testing::Test {
public:
    void SetUp() override {
        _engine = std::make_unique<EngineHarness>();
        engine::Haptics::UseRecording();
        // Restored for each test, since the plan is static and an earlier test may have replaced
        // it.
        Plan() = {{VL::PasswordPlace::First, 90},
                  {VL::PasswordPlace::Second, 0},
                  {VL::PasswordPlace::Third, 180},
                  {VL::PasswordPlace::Fourth, 270}};
    }
    void TearDown() override { _engine.reset(); }

    // Loading the scene runs BuildDialScene, so the plan must be final by now. Initialize comes a
    // frame later and connects the dial to the input; touches sent before it would not be part of
    // the test.
    void Start() {
        engine::SceneManager::RegisterScene(DialSceneName, BuildDialScene);
        engine::SceneManager::LoadSceneNow(DialSceneName);
        _engine->Frame();
        Dial()->Initialize(Built().Input.Get());
        _engine->Frame();
    }
    TurnableVaultLockBehaviour* Dial() const { return Built().Dial.Get(); }
    // The yaw of the child that turns, not of the dial object itself.
    float DialAngle() const { return Dial()->_turnableCenter->LocalEulerAngles().y; }
    engine::Vector2 Centre() const {
        return {float(engine::Screen::Width()) * 0.5f, float(engine::Screen::Height()) * 0.5f};
    }

    // Each injected touch gets a frame of its own, so the dial sees the press before the first
    // move.
    void Press(engine::Vector2 at) {
        _finger = at;
        engine::Input::InjectTouch(0, engine::TouchPhase::Began, _finger);
        _engine->Frame();
    }
    // Moves the finger along a heading (degrees, y up) for some frames.
    void Drag(float headingDegrees, int frames, float pixelsPerFrame = 5.0f) {
        float a = headingDegrees * float(M_PI) / 180.0f;
        // Heading 0 points right and 90 up, so at 90 degrees a step is (0, 5) and 20 frames cover
        // 100 pixels.
        engine::Vector2 step(std::cos(a) * pixelsPerFrame, std::sin(a) * pixelsPerFrame);
        for (int i = 0; i < frames; ++i) {
            _finger = _finger + step;
            engine::Input::InjectTouch(0, engine::TouchPhase::Moved, _finger);
            _engine->Frame();
        }
    }
    void Lift() {
        engine::Input::InjectTouch(0, engine::TouchPhase::Ended, _finger);
        _engine->Frame();
    }
    // Turns to the current target as a player does, until its digit is found.
    void TurnToCurrentDigit() {
        // Remembered because finding the digit advances the index, and that change is what ends
        // the loop below.
        int index = Dial()->CurrentPasswordIndex;
        // The dial follows the direction of the drag, so dragging along the target angle brings it
        // there. The value is read once, since after the find CurrentCorrectAngle() already
        // belongs to the next digit.
        float heading = Dial()->CurrentCorrectAngle();
        float a = heading * float(M_PI) / 180.0f;
        // Starts 150 pixels behind the centre, so the stroke runs through it. For a target of 90
        // that is straight below, and the finger reaches the centre after 30 steps of 5 pixels.
        Press(Centre() - engine::Vector2(std::cos(a), std::sin(a)) * 150.0f);
        // One frame per check, so the finger stops as soon as the digit is found. The limit of 120
        // keeps a dial that never arrives from hanging the test; the caller's expectations fail
        // instead.
        for (int i = 0; i < 120 && Dial()->CurrentPasswordIndex == index; ++i)
            Drag(heading, 1);
        Lift();
        // Outlasts the 0.25 s the dial takes to be enabled again, so the next stroke is not lost.
        _engine->Seconds(0.3);
    }

    std::unique_ptr<EngineHarness> _engine;
    // The last injected position. Drag adds to it and Lift ends the touch there, so Press must
    // come first.
    engine::Vector2 _finger;
};

TEST_F(VaultLockDial, DigitsAreFoundInPlaceOrderWhateverTheListOrder) {
    Plan() = {{VL::PasswordPlace::Third, 180},
              {VL::PasswordPlace::Fourth, 270},
              {VL::PasswordPlace::Second, 0},
              {VL::PasswordPlace::First, 90}};
    Start();
    std::vector<float> targets;
    for (int digit = 0; digit < 4; ++digit) {
        // Read before the turn, while this digit is still the current one.
        targets.push_back(Dial()->CurrentCorrectAngle());
        TurnToCurrentDigit();
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(Built().Indicators[size_t(i)]->IsShown(), i <= digit) << "after digit " << digit;
    }
    // The order of the places, not the list's order of 180, 270, 0, 90.
    EXPECT_EQ(targets, (std::vector<float>{90, 0, 180, 270}));
    EXPECT_EQ(Built().Indicators[1]->_label->GetText(), "<color=#3CFF64>2</color>");
}

TEST_F(VaultLockDial, TurningNearTheAngleGrowsTheHapticAndTheFoundOneStopsTheDial) {
    Start();
    // Leaves out what was recorded during Start(), so the first intensity belongs to this turn.
    engine::Haptics::ClearRecorded();
    TurnToCurrentDigit();
    std::vector<float> intensities;
    bool heavy = false;
    for (auto& call : engine::Haptics::Recorded()) {
        if (call.Operation == engine::HapticOperation::PlayTransient) intensities.push_back(call.Intensity);
        heavy |= call.Operation == engine::HapticOperation::PlayPreset &&
                 call.Pattern == engine::HapticPattern::HeavyImpact;
    }
    // With a single pulse, front and back would be the same element and the comparison below would
    // mean nothing. Only the two ends are compared, not every step between them.
    ASSERT_GE(intensities.size(), 2u);
    EXPECT_GT(intensities.back(), intensities.front()) << "the haptic grows as the dial nears the digit";
    EXPECT_TRUE(heavy) << "a found digit knocks";
    EXPECT_TRUE(Built().Indicators[0]->IsShown());
    EXPECT_FLOAT_EQ(Dial()->CurrentCorrectAngle(), 0.0f);
}

TEST_F(VaultLockDial, ADigitAcrossTheWrapIsFound) {
    Plan() = {{VL::PasswordPlace::First, 359.5f},
              {VL::PasswordPlace::Second, 90},
              {VL::PasswordPlace::Third, 180},
              {VL::PasswordPlace::Fourth, 270}};
    Start();
    // The dial stands at 0, half a degree from 359.5 the other side of zero.
    Press(Centre() - engine::Vector2(150, 0));
    // The drag leads away from the target, towards 0.5, yet the gap to 359.5 is then just 1 degree
    // and within the limit. A plain subtraction would give 359 and never find it.
    for (int i = 0; i < 120 && Dial()->CurrentPasswordIndex == 1; ++i)
        Drag(0.5f, 1);
    EXPECT_EQ(Dial()->CurrentPasswordIndex, 2) << "found from the other side of zero";
    EXPECT_TRUE(Built().Indicators[0]->IsShown());
}

TEST_F(VaultLockDial, ADragWithoutAHeadingChangeAfterAReleaseDoesNotTurn) {
    // No digit on the way: the dial keeps taking the finger throughout.
    Plan() = {{VL::PasswordPlace::First, 300},
              {VL::PasswordPlace::Second, 0},
              {VL::PasswordPlace::Third, 180},
              {VL::PasswordPlace::Fourth, 270}};
    Start();
    // Straight up the screen: every step has the very same heading.
    Press(Centre());
    Drag(90, 20);
    Lift();
    float before = DialAngle();
    // Guards the comparison below: a dial that had never turned would also keep its angle.
    ASSERT_NE(before, 0.0f) << "the first stroke turned the dial";
    // A different starting point, so the jump between the two touches must not count as a movement
    // either.
    Press(Centre() + engine::Vector2(-100, -200));
    Drag(90, 20);
    EXPECT_FLOAT_EQ(DialAngle(), before) << "same heading as before the lift: nothing turns";
    EXPECT_FALSE(Dial()->IsRotating());
    // Rules out a disabled dial as the reason it stood still.
    EXPECT_TRUE(Dial()->IsEnabled());
    Drag(180, 10);
    EXPECT_NE(DialAngle(), before) << "a new heading turns it again";
}

TEST_F(VaultLockDial, TheDialIsFrozenAfterTheFourthDigit) {
    Start();
    int unlocked = 0;
    Dial()->OnUnlocked.Attach([&] { ++unlocked; });
    for (int i = 0; i < 4; ++i)
        TurnToCurrentDigit();
    // Places count from 1 to 4, so 5 means that no digit is left.
    EXPECT_EQ(Dial()->CurrentPasswordIndex, 5);
    _engine->Seconds(0.6);
    EXPECT_EQ(unlocked, 1) << "unlocked half a second after the fourth digit";
    EXPECT_TRUE(Dial()->IsEnabled()) << "enabled again 0.25 s later, as before";
    float before = DialAngle();
    // The dial is enabled here, so it must stay put because no digit is left. The last digit was
    // reached along 270; 135 and 10 are both new headings, so the rule about an unchanged heading
    // cannot be what holds it.
    Press(Centre());
    Drag(135, 20);
    Drag(10, 20);
    Lift();
    EXPECT_FLOAT_EQ(DialAngle(), before);
    EXPECT_EQ(unlocked, 1);
}

} // namespace
} // namespace heist::testing
