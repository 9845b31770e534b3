// The authored locks: their files load (and bad ones are refused with the
// file, the path and the reason), their templates can be won (a position
// for every pin, every sweet point within the pick's travel, an intro that
// starts the picking for every level the level list gives), and the scripted
// player wins each level headless.
#include "content/LevelRecords.h"
#include "content/minigames/LockPick/LockPickArt.h"
#include "content/minigames/LockPick/LockPickLockData.h"
#include "tests/content/minigames/LockPick/LockPickContentFixture.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace heist::testing {
namespace {

// Does a state's clip call StartLockPicking?
bool CallsStartLockPicking(const engine::AnimatorState& state) {
    // A state may have no clip; it then counts as not starting the picking.
    if (!state.Clip) return false;
    return std::any_of(state.Clip->Events.begin(), state.Clip->Events.end(),
                       [](const engine::AnimationEvent& e) { return e.FunctionName == "StartLockPicking"; });
}

TEST(LockPickLockFiles, BothLocksLoad) {
    content::RegisterAll();
    ASSERT_TRUE(LPC::PinTumblerLock().has_value());
    ASSERT_TRUE(LPC::WindowLatchLock().has_value());
    EXPECT_EQ(LPC::PinTumblerLock()->Pins.size(), 3u);
    EXPECT_EQ(LPC::WindowLatchLock()->Pins.size(), 3u);
}

TEST(LockPickLockFiles, ABadLockFileIsRefusedWithItsPathAndReason) {
    struct Case {
        const char* Name;
        const char* Text;
        const char* Error;
    } cases[] = {
        {"not json", "{", "bad.json"},
        {"no pins",
         R"({"name": "x", "pick": {"start": 0, "step": 0.01, "min": -1, "max": 1}, "shearLine": 1, "pins": []})",
         "pins"},
        {"pin too long",
         R"({"name": "x", "pick": {"start": 0, "step": 0.01, "min": -1, "max": 1}, "shearLine": 1,
             "pins": [{"at": 0, "length": 3}]})",
         "pins/0/length"},
        {"start outside the travel",
         R"({"name": "x", "pick": {"start": 2, "step": 0.01, "min": -1, "max": 1}, "shearLine": 1,
             "pins": [{"at": 0, "length": 0.5}]})",
         "the pick must start within its travel"},
        {"text for a number",
         R"({"name": "x", "pick": {"start": 0, "step": "fast", "min": -1, "max": 1}, "shearLine": 1,
             "pins": [{"at": 0, "length": 0.5}]})",
         "pick/step"},
    };
    // Each text is built to break one rule, and the expected fragment names the place or the
    // reason. The pin of length 3, for example, must be reported at pins/0/length, index 0 being
    // the first pin.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto loaded = LPC::ReadLockText(c.Text, "bad.json");
        EXPECT_FALSE(loaded.Ok());
        ASSERT_FALSE(loaded.Errors.empty());
        // One error has to carry both the fragment and the file name; finding them in two separate
        // errors is not enough. For the text that is not JSON the fragment is the file name
        // itself, so only that is checked.
        bool named = false;
        for (auto& e : loaded.Errors)
            named |= e.find(c.Error) != std::string::npos && e.find("bad.json") != std::string::npos;
        EXPECT_TRUE(named) << loaded.Errors.front();
    }
}

class LockPickTemplates : public LockPickContentTest {};

// Works the pin movement backwards: from the height that sets a pin to the pick coordinate that
// would bring it there, which must lie inside the pick's limits. A pin beyond them could not be
// set however the player dragged.
TEST_P(LockPickTemplates, EveryPinHasAPositionAndASweetPointWithinThePicksTravel) {
    Start(0);
    auto* picking = Picking();
    ASSERT_NE(picking, nullptr);
    ASSERT_FALSE(picking->Pins.empty());
    EXPECT_EQ(picking->PinPositions.size(), picking->Pins.size());
    auto* pick = picking->LockPicker.Get();
    ASSERT_NE(pick, nullptr);
    const auto& v = picking->Variant();
    // Divided like the coordinate in the formula below, so that the start and the pick's travel
    // are in the same unit.
    float start = pick->PickCoordinate() / picking->_axisDivisor;
    for (size_t i = 0; i < picking->Pins.size(); ++i) {
        SCOPED_TRACE(i);
        auto* pin = picking->Pins[i].Get();
        ASSERT_NE(pin, nullptr);
        // pin = rest + sign x move x (m / divisor - start): the m that sets it.
        float s = (pin->SweetPoint - pin->TargetYPosition) / (v.PinFollowSign * picking->_moveCoefficient);
        // Say the sweet point is 0.5 above rest, the sign is 1, the move coefficient 2, the
        // divisor 4 and the start 0.1: s is 0.25 and m is (0.25 + 0.1) x 4 = 1.4, which must lie
        // between the pick's minimum and maximum.
        float m = (s + start) * picking->_axisDivisor;
        EXPECT_GE(m, pick->_xMinPos);
        EXPECT_LE(m, pick->_xMaxPos);
        // And a player can tell it from rest: at least a band away.
        EXPECT_GT(std::fabs(pin->SweetPoint - pin->TargetYPosition), v.SetTolerance * 4);
    }
}

TEST_P(LockPickTemplates, EveryLevelTheLevelListGivesHasAnIntroThatStartsThePicking) {
    Start(0);
    auto controller = Game()->_animator->Controller();
    ASSERT_NE(controller, nullptr);
    ASSERT_FALSE(controller->Layers.empty());
    const auto& layer = controller->Layers[0];
    // The window latch has no trigger per level: its default state must carry the event, so the
    // check ends here for that lock.
    if (Window()) {
        EXPECT_TRUE(CallsStartLockPicking(layer.States[size_t(layer.DefaultState)]))
            << "the window's first clip starts the picking when the animator is enabled";
        return;
    }
    // A set, because several records may name the same lock level and each needs checking only
    // once.
    std::set<int> levels;
    for (auto& record : content::BuiltInLevelRecords())
        if (record.MiniGameType() == Managers::MiniGameTypes::LockPick) levels.insert(record.MiniGameLevel());
    // With no levels the loop below would pass without having checked anything.
    ASSERT_FALSE(levels.empty());
    for (int k : levels) {
        std::string name = LP::LockPickMinigameManager::IntroTrigger(k);
        SCOPED_TRACE(name);
        EXPECT_GE(controller->FindParameter(name), 0) << "no trigger: the lock would stay still";
        // The state is looked up by the trigger's own name, so the two must be spelled alike in
        // the controller.
        int state = layer.FindState(name);
        ASSERT_GE(state, 0);
        EXPECT_TRUE(CallsStartLockPicking(layer.States[size_t(state)]));
    }
}

TEST_P(LockPickTemplates, TheScriptedPlayerWinsEveryLevel) {
    // The two locks have separate level counts, so the parameter picks the range as well as the
    // template.
    int count = Window() ? LPC::WindowLockPickLevelCount : LPC::LockPickLevelCount;
    for (int level = 0; level < count; ++level) {
        SCOPED_TRACE(level);
        // Every level gets a new engine, player and empty result, as if it were a test of its own.
        // Without this the finish of level 0 would satisfy the wait for level 1 immediately.
        TearDown();
        SetUp();
        Start(level);
        ASSERT_TRUE(Play([&] { return _finished.has_value(); })) << "the play did not end";
        EXPECT_TRUE(*_finished);
        EXPECT_TRUE(_player->Done());
    }
}

INSTANTIATE_TEST_SUITE_P(BothLocks, LockPickTemplates, ::testing::Bool(), LockName);

} // namespace
} // namespace heist::testing
