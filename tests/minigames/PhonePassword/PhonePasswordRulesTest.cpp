// The pattern and PIN stages' rules without any content: a grid of nine
// circles and a pad of nine buttons built in code, driven through their
// handlers as the event system would.
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/PointerEventData.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/Tween.h"
#include "minigames/PhonePassword/CircleIdentifier.h"
#include "minigames/PhonePassword/LockLineManager.h"
#include "minigames/PhonePassword/LockPasswordManager.h"
#include "minigames/PhonePassword/NumberIdentifier.h"
#include "minigames/PhonePassword/PaintableAreaController.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

#include <memory>

namespace heist::testing {
namespace {

namespace PP = MiniGame::PhonePassword_Minigame::PhonePassword_Scripts;

// Handles to the built scene. The builder is a plain function registered with the scene manager
// and gets no fixture, so it leaves what it made here for the tests to reach.
struct PhoneScene {
    engine::Ref<PP::LockLineManager> Line;
    engine::Ref<PP::PaintableAreaController> Area;
    std::vector<engine::Ref<PP::CircleIdentifier>> Circles;
    engine::Ref<PP::LockPasswordManager> Pin;
    std::vector<engine::Ref<PP::NumberIdentifier>> Buttons;
};

// One instance shared by the builder and the fixture. It outlives a test, so its contents mean
// something only after the current SetUp has loaded the scene.
PhoneScene& Built() {
    static PhoneScene s;
    return s;
}

// Wires both stages by hand. Nothing is loaded from assets, so each field the managers rely on
// here has to be set in this function.
void BuildPhoneScene() {
    auto& s = Built();
    // Drops the handles of the previous scene first. Some tests run SetUp twice, and without this
    // the vectors would grow to eighteen entries with the dead circles and buttons in front.
    s = PhoneScene{};
    engine::GameObject* area = engine::GameObject::Create("PatternArea");
    engine::GameObject* points = engine::GameObject::Create("Points", area);
    s.Area = area->AddComponent<PP::PaintableAreaController>();
    auto* line = area->AddComponent<PP::LockLineManager>();
    line->_points = points->GetTransform();
    line->_paintableArea = s.Area;
    // The order of creation matters: a circle's place in the list is the id the tests use for it,
    // so Enter(6) touches the seventh circle made here.
    for (int i = 0; i < 9; ++i) {
        auto* circle = engine::GameObject::Create("Circle", points)->AddComponent<PP::CircleIdentifier>();
        line->CircleIdentifiers.emplace_back(circle);
        s.Circles.emplace_back(circle);
    }
    // Seven different ids out of 0 to 8. The tests draw this list, its reverse and broken variants
    // of it, so a change here has to be repeated in them.
    line->SolutionSequence = {6, 3, 0, 4, 2, 5, 8};
    s.Line = line;

    engine::GameObject* pad = engine::GameObject::Create("Pad");
    // The pad stays inactive while its component is added and filled. Whatever runs on activation
    // then finds the text, the button list and the code already in place.
    pad->SetActive(false);
    auto* pin = pad->AddComponent<PP::LockPasswordManager>();
    pin->_inputArea = engine::GameObject::Create("Typed", pad)->AddComponent<engine::TextMesh>();
    pin->_inputScreen = pad->GetTransform();
    for (int i = 0; i < 9; ++i) {
        auto* button = engine::GameObject::Create("Button", pad)->AddComponent<PP::NumberIdentifier>();
        pin->NumberIdentifiers.emplace_back(button);
        s.Buttons.emplace_back(button);
    }
    // Four digits, all from 1 to 9, since the pad has no 0 button. The wrong code in the tests
    // differs from it in the last digit alone.
    pin->_solution = "3719";
    pad->SetActive(true);
    s.Pin = pin;
}

// Plays both stages of one scene through the handlers of the circles, the drawing area and the
// buttons, and counts how often either stage reports an unlock.
class PhonePasswordRules : public ::testing::Test {
public:
    void SetUp() override {
        // Zeroed here as well as at construction, because a test that calls TearDown and SetUp
        // itself keeps the same fixture object and would carry the first run's unlocks into the
        // second.
        PatternUnlocks = PinUnlocks = 0;
        _engine = std::make_unique<EngineHarness>();
        engine::SceneManager::RegisterScene("PhoneRulesAlone", BuildPhoneScene);
        engine::SceneManager::LoadSceneNow("PhoneRulesAlone");
        // One frame runs before the handlers are attached, so the managers have started by the
        // time a test sends its first event.
        _engine->Frame();
        Line()->PhoneUnlocked.Attach([this] { ++PatternUnlocks; });
        Pin()->PhoneUnlocked.Attach([this] { ++PinUnlocks; });
    }
    void TearDown() override { _engine.reset(); }

    PP::LockLineManager* Line() const { return Built().Line.Get(); }
    PP::LockPasswordManager* Pin() const { return Built().Pin.Get(); }
    // Takes the zero-based circle id, unlike Click, which takes the digit printed on the pad.
    void Enter(int id) { Built().Circles[size_t(id)]->OnPointerEnter(_data); }
    void LiftOnArea() { Built().Area->OnPointerUp(_data); }
    // Digits start at 1 and the list at 0, so digit 3 is Buttons[2]. A digit of 0 would index out
    // of range.
    void Click(int digit) { Built().Buttons[size_t(digit - 1)]->OnPointerClick(_data); }
    // Enters the circles in order and does not lift the finger. A test that wants the stroke
    // judged calls LiftOnArea afterwards.
    void Draw(std::initializer_list<int> ids) {
        for (int id : ids)
            Enter(id);
    }

    std::unique_ptr<EngineHarness> _engine;
    engine::PointerEventData _data;
    int PatternUnlocks = 0, PinUnlocks = 0;
};

// The seventh matching circle solves the pattern at once, before the lift. The second half needs a
// fresh scene because the first one is already resolved.
TEST_F(PhonePasswordRules, ThePatternUnlocksForwardsAndBackwards) {
    EXPECT_EQ(Line()->ReverseSolutionSequence, (std::vector<int>{8, 5, 2, 4, 0, 3, 6}));
    Draw({6, 3, 0, 4, 2, 5, 8});
    EXPECT_TRUE(Line()->IsResolved());
    EXPECT_EQ(PatternUnlocks, 1);
    LiftOnArea();
    EXPECT_EQ(Line()->FailedAttempts(), 0) << "lifting after the seventh circle is no miss";

    TearDown();
    SetUp();
    Draw({8, 5, 2, 4, 0, 3, 6});
    EXPECT_TRUE(Line()->IsResolved()) << "the pattern drawn from its other end";
    EXPECT_EQ(PatternUnlocks, 1);
}

// Lifting has two outcomes, split by progress: with six circles matched the count and the green
// circles stay, so circle 8 alone completes the pattern, while with five the lift is a miss that
// clears everything. The scene is rebuilt between the two so that neither sees the other's state.
TEST_F(PhonePasswordRules, LiftingAfterSixKeepsProgressAfterFiveShakesAndResets) {
    Draw({6, 3, 0, 4, 2, 5});
    LiftOnArea();
    EXPECT_EQ(Line()->Index(), 6) << "six matched circles survive the lift";
    EXPECT_EQ(Line()->FailedAttempts(), 0);
    EXPECT_TRUE(Built().Circles[5]->IsQueued());
    Enter(8);
    EXPECT_TRUE(Line()->IsResolved()) << "the seventh after a lift still solves it";

    TearDown();
    SetUp();
    Draw({6, 3, 0, 4, 2});
    LiftOnArea();
    EXPECT_EQ(Line()->Index(), 0);
    EXPECT_EQ(Line()->FailedAttempts(), 1);
    for (auto& circle : Built().Circles)
        EXPECT_FALSE(circle->IsQueued()) << "every circle white again";
    EXPECT_TRUE(engine::Tween::IsTweening(engine::Ref<engine::Object>(Line()->_points->GetGameObject())))
        << "the grid shakes";
}

TEST_F(PhonePasswordRules, ReEnteringAGreenCircleRaisesNothing) {
    std::vector<int> entered;
    // The lambda writes to a local vector by reference, which is fine as long as no circle is
    // entered after the test body ends.
    for (auto& circle : Built().Circles)
        circle->OnFingerEnter.Attach([&](int id) { entered.push_back(id); });
    // Circles 6 and 3 are already queued when the finger returns, so they raise nothing and the
    // count goes from 2 straight to 3 on circle 0. Had the second 6 been reported, it would have
    // arrived where 0 was expected and broken the sequence.
    Draw({6, 3, 6, 3, 0});
    EXPECT_EQ(entered, (std::vector<int>{6, 3, 0}));
    EXPECT_EQ(Line()->Index(), 3) << "going back over the stroke does not break it";
}

// 6 and 3 match, then 1 comes where 0 is due. The count drops from 2 to 0 at that moment, but the
// miss is not recorded, since that belongs to the lift.
TEST_F(PhonePasswordRules, AWrongCircleStartsTheCountOverSilently) {
    Draw({6, 3, 1});
    EXPECT_EQ(Line()->Index(), 0);
    EXPECT_EQ(Line()->FailedAttempts(), 0) << "no shake until the finger lifts";
    EXPECT_TRUE(Built().Circles[1]->IsQueued()) << "the wrong circle stays green";
}

TEST_F(PhonePasswordRules, AWrongFourthDigitClearsAllAndTheFifthTapStartsANewCode) {
    for (int d : {3, 7, 1})
        Click(d);
    EXPECT_EQ(Pin()->Typed(), "371");
    EXPECT_EQ(Pin()->_inputArea->Text, "371");
    // Makes 3718, one digit off. The comparison happens on the fourth tap, and a mismatch empties
    // the text and resets the digit count together.
    Click(8);
    EXPECT_EQ(Pin()->Typed(), "");
    EXPECT_EQ(Pin()->InputLimit(), 0);
    EXPECT_EQ(Pin()->FailedAttempts(), 1);
    EXPECT_EQ(PinUnlocks, 0);
    Click(3);
    EXPECT_EQ(Pin()->Typed(), "3") << "the fifth tap begins a new code";
    for (int d : {7, 1, 9})
        Click(d);
    EXPECT_EQ(PinUnlocks, 1);
    EXPECT_TRUE(Pin()->IsUnlocked());
}

// The builder never sets an ID, so the numbers checked here are handed out from the list order.
// Click depends on that mapping.
TEST_F(PhonePasswordRules, ButtonsAreNumberedOneToNineInListOrder) {
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(Built().Buttons[size_t(i)]->ID, i + 1);
}

// A code is typeable when it is not empty and its digits all have a button, counting from 1 to the
// number of buttons.
TEST(PhonePasswordPin, IsComparedAfterAsManyDigitsAsItHasWhateverThePadSize) {
    // A pad of 5 or 10 buttons would make "count mod 5" zero: every tap compared, no unlock ever.
    EXPECT_TRUE(PP::LockPasswordManager::IsTypeable("3719", 9));
    EXPECT_TRUE(PP::LockPasswordManager::IsTypeable("1234", 5));
    EXPECT_FALSE(PP::LockPasswordManager::IsTypeable("3709", 9)) << "no 0 button";
    EXPECT_FALSE(PP::LockPasswordManager::IsTypeable("3719", 5)) << "7 and 9 are not on a five-button pad";
    EXPECT_FALSE(PP::LockPasswordManager::IsTypeable("", 9));
}

// The refused lists each break one rule: six entries instead of seven, circle 6 used twice, and
// ids 9 and -1, which lie just outside the 0 to 8 of a nine-circle grid.
TEST(PhonePasswordPattern, IsSevenDistinctCirclesOfTheGrid) {
    EXPECT_TRUE(PP::LockLineManager::IsValidPattern({6, 3, 0, 4, 2, 5, 8}, 9));
    EXPECT_FALSE(PP::LockLineManager::IsValidPattern({6, 3, 0, 4, 2, 5}, 9));
    EXPECT_FALSE(PP::LockLineManager::IsValidPattern({6, 3, 0, 4, 2, 5, 6}, 9));
    EXPECT_FALSE(PP::LockLineManager::IsValidPattern({6, 3, 0, 4, 2, 5, 9}, 9));
    EXPECT_FALSE(PP::LockLineManager::IsValidPattern({6, 3, 0, 4, 2, 5, -1}, 9));
}

} // namespace
} // namespace heist::testing
