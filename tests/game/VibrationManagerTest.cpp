// The haptics facade over the recording back end: the switch, the priority
// lock and its release on unscaled time, triggers, and the shared
// advanced-pattern vibrator that bypasses both.
#include "game/Haptics/VibrationManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/extras/Haptics.h"
#include "engine/store/Store.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "game/Data/GameData.h"
#include "game/FrameworkTypes.h"
#include "game/Haptics/AHAPVibrator.h"
#include "game/Haptics/VibrationTriggerWithEvent.h"
#include "game/Haptics/ViewportScrollHaptics.h"
#include "game/Managers/AssetsManager.h"
#include "game/Managers/GameDataManager.h"
#include "tests/support/EngineHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

using engine::HapticCall;
using engine::HapticOperation;
using engine::Haptics;
using heist::testing::EngineHarness;
using Managers::VibrationManager;

namespace {

// Drives the haptics facade against a back end that records each call instead of vibrating, then
// checks the recorded calls and the facade's lock level. A test boots a fresh engine with its
// managers, makes facade calls, lets harness time pass so release timers and pulses can run, and
// reads the record back. Lock level, record and time scale are static state shared by the tests,
// so booting replaces the engine and empties the record before anything is counted. The scroll
// tests at the end reuse the same boot and watch for presets as content moves.
class VibrationFixture : public ::testing::Test {
protected:
    std::unique_ptr<EngineHarness> H;

    // The managers the facade stands on, with the saved haptics switch.
    void Boot(bool hapticsOn, bool withAssets = true) {
        H.reset(); // the old engine goes before the new one starts
        H = std::make_unique<EngineHarness>();
        // The switch goes into the store before the managers are created, so it is already there
        // when they initialise.
        engine::Store::SetInt(std::string(Managers::Data::GameData::VibrationKey), hapticsOn ? 1 : 0);
        auto* managers = engine::GameObject::Create("Managers");
        if (withAssets) managers->AddComponent<Managers::AssetsManager>()->Initialize();
        managers->AddComponent<Managers::GameDataManager>()->Initialize();
        Haptics::UseRecording();
        // The record is static and outlives an engine, so it is emptied here; counts in a test
        // then start from zero even after a second boot.
        Haptics::ClearRecorded();
        H->Frame();
    }
    void SetUp() override { Boot(true); }

    // Returns copies in the order they were recorded, so a result stays valid after later calls or
    // a cleared record.
    static std::vector<HapticCall> Calls(HapticOperation op) {
        std::vector<HapticCall> out;
        for (auto& c : Haptics::Recorded())
            if (c.Operation == op) out.push_back(c);
        return out;
    }
    // Counts everything except StopAll, because stopping is recorded too but plays nothing. Tests
    // that must see no call at all look at the whole record instead.
    static int Played() {
        int n = 0;
        for (auto& c : Haptics::Recorded())
            if (c.Operation != HapticOperation::StopAll) ++n;
        return n;
    }
};

class VibrationManagerTest : public VibrationFixture {};

// One pair of facade calls with a pause between them. SecondPlays tells whether the second call
// must add exactly one played haptic or none.
struct LockCase {
    const char* Name;
    std::function<void()> First;
    double Gap; // seconds between the two calls
    std::function<void()> Second;
    bool SecondPlays;
};

void Light() {
    VibrationManager::Vibrate(HapticPattern::LightImpact);
}
void Plain() {
    VibrationManager::Vibrate();
}
void Transient() {
    VibrationManager::TransientVibration(0.5f, 0.5f);
}
// The standard trigger of these tests: one second at four pulses a second, so one every 0.25 s,
// timed on the unscaled clock.
void Trigger() {
    VibrationManager::TriggerVibration(HapticPattern::Success, 1.0f, 4.0f, true);
}

// The rows pin the order of the levels: plain is below preset, preset below transient, transient
// below trigger. A call needs a level strictly above the lock, so an equal one is refused too:
// plain twice plays once, while a preset right after a plain call still gets through.
TEST_F(VibrationManagerTest, AHapticPlaysOnlyWhenTheLockIsBelowItsLevel) {
    const LockCase cases[] = {
        {"preset twice within 0.2 s", Light, 0.1, Light, false},
        {"preset again after the release", Light, 0.25, Light, true},
        {"plain right after a preset", Light, 0.0, Plain, false},
        {"preset right after plain", Plain, 0.0, Light, true},
        {"plain twice", Plain, 0.0, Plain, false},
        {"transient 0.1 s after a preset", Light, 0.1, Transient, true},
        {"transient twice", Transient, 0.0, Transient, false},
        {"preset right after a transient", Transient, 0.0, Light, false},
        {"transient during a trigger", Trigger, 0.5, Transient, false},
        {"preset after a trigger ended", Trigger, 1.25, Light, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each row gets its own engine, so a lock still held by the row before cannot decide this
        // one.
        Boot(true);
        c.First();
        int before = Played();
        ASSERT_GE(before, 1);
        if (c.Gap > 0) H->Seconds(c.Gap);
        // Counted again after the gap because a trigger goes on pulsing by itself: in the row with
        // a 0.5 s gap, pulses at 0.25 s and 0.5 s would otherwise be credited to the second call.
        int mid = Played();
        c.Second();
        EXPECT_EQ(Played() - mid, c.SecondPlays ? 1 : 0);
        H.reset();
    }
}

// A frame lasts 1/64 s, so the 0.2 s limit falls between the twelfth and the thirteenth frame, and
// the two checks bracket it as tightly as whole frames allow.
TEST_F(VibrationManagerTest, TheLockIsReleasedAfterAFifthOfASecondOfUnscaledTime) {
    Light();
    EXPECT_EQ(VibrationManager::LockLevel(), VibrationManager::PresetLevel);
    H->Frames(12); // 0.1875 s
    EXPECT_EQ(VibrationManager::LockLevel(), VibrationManager::PresetLevel);
    H->Frame(); // 0.203 s
    EXPECT_EQ(VibrationManager::LockLevel(), VibrationManager::IdleLock);
}

// A higher call that takes over the lock also restarts the 0.2 s hold. The preset alone would have
// let go at 0.2 s, but the transient at 0.1 s holds on until 0.3 s: the preset tried at 0.25 s is
// refused and the one at 0.35 s plays.
TEST_F(VibrationManagerTest, ATransientHoldsTheLockFromItsOwnStart) {
    Light();
    H->Seconds(0.1);
    Transient();
    ASSERT_EQ(Calls(HapticOperation::PlayTransient).size(), 1u);
    H->Seconds(0.15); // 0.25 s after the preset, 0.15 s after the transient
    Light();
    EXPECT_EQ(Calls(HapticOperation::PlayPreset).size(), 1u);
    H->Seconds(0.1);
    Light();
    EXPECT_EQ(Calls(HapticOperation::PlayPreset).size(), 2u);
}

// With the scale at zero, scaled time stands still while the harness still advances unscaled time.
// A release on scaled time would never come here, and the second preset would be refused.
TEST_F(VibrationManagerTest, TheReleaseRunsWhileTimeIsStopped) {
    engine::Time::SetTimeScale(0.0f);
    Light();
    H->Seconds(0.25);
    EXPECT_EQ(VibrationManager::LockLevel(), VibrationManager::IdleLock);
    Light();
    EXPECT_EQ(Calls(HapticOperation::PlayPreset).size(), 2u);
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(VibrationManagerTest, ATriggerPulsesAtItsStartEveryPeriodAndOnceMoreAtItsEnd) {
    // The engine has already run a frame, so pulse times are measured from this moment rather than
    // from zero.
    float start = engine::Time::UnscaledTime();
    VibrationManager::TriggerVibration(HapticPattern::Success, 1.0f, 4.0f, true);
    H->Seconds(0.5);
    Light(); // blocked for the trigger's whole duration
    VibrationManager::Vibrate();
    H->Seconds(1.0);
    std::vector<float> at;
    for (auto& c : Calls(HapticOperation::PlayPreset)) {
        EXPECT_EQ(c.Pattern, HapticPattern::Success);
        at.push_back(c.UnscaledTime - start);
    }
    // The last repeat and the end call both fall on 1.0 s: the end call's
    // cancel runs the pulse's completion once more.
    const std::vector<float> expected{0.0f, 0.25f, 0.5f, 0.75f, 1.0f, 1.0f};
    ASSERT_EQ(at.size(), expected.size());
    // A period of 0.25 s is exactly 16 frames of 1/64 s, so pulses land on frame boundaries and
    // the tolerance only has to absorb float rounding.
    for (size_t i = 0; i < at.size(); ++i)
        EXPECT_NEAR(at[i], expected[i], 1e-4) << "pulse " << i;
    // The plain call made at 0.5 s would appear here if the trigger's lock had let it through.
    EXPECT_TRUE(Calls(HapticOperation::Vibrate).empty());
    EXPECT_EQ(VibrationManager::LockLevel(), VibrationManager::IdleLock);
}

// The trigger uses two clocks when its last argument is false: the lock counts real seconds, the
// pulses count scaled ones. After 1.1 s of stopped time the lock is already free, although five of
// the six pulses are still to come.
TEST_F(VibrationManagerTest, AScaledTriggerReleasesTheLockInRealTimeButPulsesOnlyWhileTimeRuns) {
    engine::Time::SetTimeScale(0.0f);
    VibrationManager::TriggerVibration(HapticPattern::Warning, 1.0f, 4.0f, false);
    H->Seconds(1.1);
    EXPECT_EQ(VibrationManager::LockLevel(), VibrationManager::IdleLock);
    EXPECT_EQ(Calls(HapticOperation::PlayPreset).size(), 1u); // only the first pulse
    // A transient ranks below a trigger, so its playing confirms that the lock is really open
    // while the pulses are still pending.
    Transient();
    EXPECT_EQ(Calls(HapticOperation::PlayTransient).size(), 1u);

    engine::Time::SetTimeScale(1.0f);
    H->Seconds(1.1);
    // The scaled pulses and the end call ran once time went on.
    EXPECT_EQ(Calls(HapticOperation::PlayPreset).size(), 6u);
    // The count is taken once the trigger has finished, and a further second must add nothing: no
    // repeat is left running.
    size_t after = Haptics::Recorded().size();
    H->Seconds(1.0);
    EXPECT_EQ(Haptics::Recorded().size(), after);
}

// Without the random flag the list is walked in order and starts over at its end. Half a second at
// four a second gives pulses at 0, 0.25 and 0.5 s plus the end call, which makes four and so two
// rounds of the pair.
TEST_F(VibrationManagerTest, ATriggerOverAListCyclesOrPicksAtRandom) {
    VibrationManager::TriggerVibration({HapticPattern::LightImpact, HapticPattern::HeavyImpact}, 0.5f, false,
                                       4.0f, true);
    H->Seconds(0.6);
    std::vector<HapticPattern> got;
    for (auto& c : Calls(HapticOperation::PlayPreset))
        got.push_back(c.Pattern);
    const std::vector<HapticPattern> cycled{HapticPattern::LightImpact, HapticPattern::HeavyImpact,
                                            HapticPattern::LightImpact, HapticPattern::HeavyImpact};
    EXPECT_EQ(got, cycled);

    Haptics::ClearRecorded();
    const std::vector<HapticPattern> pool{HapticPattern::Selection, HapticPattern::SoftImpact,
                                          HapticPattern::Failure};
    VibrationManager::TriggerVibration(pool, 2.0f, true, 8.0f, true);
    H->Seconds(2.1);
    auto random = Calls(HapticOperation::PlayPreset);
    // Two seconds at eight a second give 17 pulses from 0 to 2.0 s, both ends included; the end
    // call may add one more.
    EXPECT_GE(random.size(), 17u);
    std::set<HapticPattern> seen;
    for (auto& c : random) {
        EXPECT_NE(std::find(pool.begin(), pool.end(), c.Pattern), pool.end());
        seen.insert(c.Pattern);
    }
    // Which patterns come up is left to chance, so the test asks only that each is from the pool
    // and that more than one appeared.
    EXPECT_GT(seen.size(), 1u);
}

// An empty list, a zero frequency and a negative duration are each turned away before the first
// pulse. The lock must stay idle as well, or a refused trigger would silence later haptics.
TEST_F(VibrationManagerTest, BadTriggersAreRefusedAndTakeNoLock) {
    VibrationManager::TriggerVibration(std::vector<HapticPattern>{}, 1.0f, false, 4.0f, true);
    VibrationManager::TriggerVibration(HapticPattern::Success, 1.0f, 0.0f, true);
    VibrationManager::TriggerVibration(HapticPattern::Success, -1.0f, 4.0f, true);
    EXPECT_EQ(Played(), 0);
    EXPECT_EQ(VibrationManager::LockLevel(), VibrationManager::IdleLock);
}

// After 0.3 s the trigger has pulsed at 0 and 0.25 s. Releasing it adds one closing pulse and then
// stops the platform, in that order, so StopAll is the last entry. The 1.5 s wait runs past the
// trigger's normal end to show that its remaining pulses were cancelled.
TEST_F(VibrationManagerTest, ReleaseVibrationFreesTheLockEndsTheTriggerAndStopsThePlatform) {
    Trigger();
    H->Seconds(0.3);
    size_t pulses = Calls(HapticOperation::PlayPreset).size();
    VibrationManager::ReleaseVibration();
    EXPECT_EQ(VibrationManager::LockLevel(), VibrationManager::IdleLock);
    EXPECT_EQ(Calls(HapticOperation::PlayPreset).size(), pulses + 1); // the last pulse
    EXPECT_EQ(Haptics::Recorded().back().Operation, HapticOperation::StopAll);
    H->Seconds(1.5);
    EXPECT_EQ(Calls(HapticOperation::PlayPreset).size(), pulses + 1);
    Light();
    EXPECT_EQ(Calls(HapticOperation::PlayPreset).size(), pulses + 2);
}

// Stopping the platform and freeing the lock are separate: only the first happens here, so a
// preset would still be refused until its hold runs out.
TEST_F(VibrationManagerTest, StopAllLeavesTheLockAndContinuousCallsPlayNothing) {
    Light();
    VibrationManager::StopAllHaptics();
    EXPECT_EQ(VibrationManager::LockLevel(), VibrationManager::PresetLevel);
    EXPECT_EQ(Calls(HapticOperation::StopAll).size(), 1u);
    VibrationManager::ContinuousHaptic(0.5f, 0.5f, 1.0f, nullptr, false);
    VibrationManager::StopContinuousHaptic();
    // The two entries are the preset and the StopAll; starting and stopping a continuous haptic
    // added none. An update, by contrast, does reach the back end with its values unchanged.
    EXPECT_EQ(Haptics::Recorded().size(), 2u);
    VibrationManager::UpdateContinuousHaptic(0.25f, 0.75f, 1.0f, true);
    auto updates = Calls(HapticOperation::UpdateContinuous);
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_FLOAT_EQ(updates[0].Intensity, 0.25f);
    EXPECT_TRUE(updates[0].Threaded);
}

TEST_F(VibrationManagerTest, PresetsGoOutWithoutFallbackRumbleOrController) {
    Light();
    auto presets = Calls(HapticOperation::PlayPreset);
    ASSERT_EQ(presets.size(), 1u);
    EXPECT_FALSE(presets[0].FallbackVibrate);
    EXPECT_FALSE(presets[0].Rumble);
    EXPECT_EQ(presets[0].ControllerId, -1);
}

// The switch silences every facade call, yet the vibrator component goes to the back end directly
// and plays regardless.
TEST_F(VibrationManagerTest, WithHapticsOffNothingPlaysButTheStoredPatternStillDoes) {
    Boot(false);
    Light();
    Plain();
    Transient();
    Trigger();
    VibrationManager::StopAllHaptics();
    H->Seconds(1.5);
    // The whole record is checked rather than Played(), which would overlook a StopAll that got
    // through.
    EXPECT_TRUE(Haptics::Recorded().empty());
    EXPECT_EQ(VibrationManager::LockLevel(), VibrationManager::IdleLock);

    auto* vibrator = engine::GameObject::Create("Litter")
                         ->AddComponent<MiniGame::LitterBox_Minigame::LitterBox_Scripts::AHAPVibrator>();
    vibrator->AHAPFile = "{\"Pattern\": []}";
    vibrator->Vibrate();
    auto advanced = Calls(HapticOperation::PlayAdvanced);
    ASSERT_EQ(advanced.size(), 1u);
    EXPECT_EQ(advanced[0].PatternText, vibrator->AHAPFile);
    // Timings and amplitudes are parallel lists, one entry of each per segment. They are sent
    // although the pattern list in the text is empty.
    EXPECT_EQ(advanced[0].Timings, (std::vector<int64_t>{0, 40, 40, 80}));
    EXPECT_EQ(advanced[0].Amplitudes, (std::vector<int>{0, 40, 0, 80}));
    EXPECT_EQ(advanced[0].Repeat, -1);
    EXPECT_EQ(advanced[0].Fallback, HapticPattern::LightImpact);
    EXPECT_FALSE(advanced[0].Threaded);
    EXPECT_FALSE(advanced[0].Host.empty());
}

// Here the switch is on but AssetsManager is absent. A dropped call must not take the lock, as the
// trigger would otherwise hold it with nothing playing.
TEST_F(VibrationManagerTest, WithoutTheMainSceneManagersHapticsAreDroppedAndTheLockStaysFree) {
    Boot(true, false);
    Light();
    Trigger();
    EXPECT_EQ(Played(), 0);
    EXPECT_EQ(VibrationManager::LockLevel(), VibrationManager::IdleLock);
}

TEST_F(VibrationManagerTest, AnEngineResetDoesNotInheritAHeldLock) {
    Trigger();
    ASSERT_EQ(VibrationManager::LockLevel(), VibrationManager::TriggerLevel);
    Boot(true); // a fresh engine: the old release timer died with its host
    EXPECT_EQ(VibrationManager::LockLevel(), VibrationManager::IdleLock);
    // A leftover trigger lock would refuse this preset, which ranks below it.
    Light();
    EXPECT_EQ(Calls(HapticOperation::PlayPreset).size(), 1u);
}

TEST_F(VibrationManagerTest, DataBoundTriggersGoThroughTheFacadeByName) {
    // Registration comes first because the calls below find their methods by name.
    heist::game::RegisterFrameworkTypes();
    auto* trigger =
        engine::GameObject::Create("Button")->AddComponent<Utilities::VibrationTriggerWithEvent>();
    EXPECT_TRUE(engine::TypeRegistry::Invoke(*trigger, "TriggerVibration", 4));
    auto presets = Calls(HapticOperation::PlayPreset);
    ASSERT_EQ(presets.size(), 1u);
    EXPECT_EQ(presets[0].Pattern, HapticPattern::LightImpact);
    // Lets the preset's lock run out, so the silence of the next call is due to its pattern number
    // and not to the lock.
    H->Seconds(0.25);
    // Invoke still returns true: the method was found and called, and the bad number is dropped
    // further in.
    EXPECT_TRUE(engine::TypeRegistry::Invoke(*trigger, "TriggerVibration", 12)); // no such pattern
    EXPECT_EQ(Calls(HapticOperation::PlayPreset).size(), 1u);
    EXPECT_TRUE(engine::TypeRegistry::Invoke(*trigger, "TriggerTransientHapticDown", 0.6f));
    auto transients = Calls(HapticOperation::PlayTransient);
    ASSERT_EQ(transients.size(), 1u);
    EXPECT_FLOAT_EQ(transients[0].Intensity, 0.6f);
    // Only the intensity was passed in; the sharpness is supplied by the component's method.
    EXPECT_FLOAT_EQ(transients[0].Sharpness, 0.3f);
}

// Puts the scroll component on a viewport and gives it the content's transform to watch. Its SetUp
// replaces the base one and therefore boots the engine itself.
class ViewportScrollHapticsTest : public VibrationFixture {
protected:
    ViewportScrollHaptics* Scroll = nullptr;
    engine::RectTransform* Content = nullptr;
    void SetUp() override {
        Boot(true);
        auto* view = engine::GameObject::Create("Viewport");
        view->AddComponent<engine::RectTransform>();
        auto* content = engine::GameObject::Create("Content", view);
        Content = content->AddComponent<engine::RectTransform>();
        Scroll = view->AddComponent<ViewportScrollHaptics>();
        Scroll->_rectTransform = Content;
    }
    // Moves the content through the positions, a quarter second apart.
    std::vector<int> ScrollThrough(const std::vector<float>& xs) {
        std::vector<int> ticks;
        for (float x : xs) {
            Content->SetAnchoredPosition(engine::Vector2(x, 0));
            size_t before = Calls(HapticOperation::PlayPreset).size();
            // The argument is the same zero vector each time, so only the content's anchored
            // position can cause a tick.
            Scroll->OnEachScrollHaptic(engine::Vector2(0, 0));
            if (Calls(HapticOperation::PlayPreset).size() > before) ticks.push_back(Scroll->CurrentX());
            // Longer than the 0.2 s hold of a preset; with a shorter pause the lock could swallow
            // the next tick.
            H->Seconds(0.25);
        }
        return ticks;
    }
};

// Ticks come 30 units apart, counted from the last tick. Going down from 0 in steps of 5, the
// positions up to -25 stay silent, -30 ticks, and the next is due at -60; the run ends at -95,
// short of -120.
TEST_F(ViewportScrollHapticsTest, TicksEveryThresholdOfTravelInsideTheRange) {
    std::vector<float> xs;
    for (int x = 0; x >= -95; x -= 5)
        xs.push_back(float(x));
    EXPECT_EQ(ScrollThrough(xs), (std::vector<int>{-30, -60, -90}));
    EXPECT_EQ(Calls(HapticOperation::PlayPreset).front().Pattern, HapticPattern::LightImpact);
}

TEST_F(ViewportScrollHapticsTest, OutsideTheRangeNeverTicks) {
    EXPECT_TRUE(ScrollThrough({40.0f, 80.0f, 120.0f}).empty());
    EXPECT_TRUE(ScrollThrough({-1850.0f, -1900.0f, -2000.0f}).empty());
    EXPECT_TRUE(Scroll->IsUniqueVibration()); // far from the last tick, but out of range
}

} // namespace
