// The window's minimise, restore and focus events, through the host: the
// callbacks and events, the save on going to the background, and frames
// that stop while minimised.
#include "engine/app/Application.h"
#include "engine/app/Host.h"
#include "engine/core/GameObject.h"
#include "engine/input/Journal.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/Store.h"
#include "engine/time/Engine.h"
#include "engine/time/Time.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Filled by both the component callbacks and the event handlers, so one comparison also fixes
// their order: the component hears a change before the event's subscribers do.
std::vector<std::string> g_heard;

struct Listener : Component {
    void OnApplicationPause(bool paused) override {
        g_heard.push_back(paused ? "Pause(true)" : "Pause(false)");
    }
    void OnApplicationFocus(bool focused) override {
        g_heard.push_back(focused ? "Focus(true)" : "Focus(false)");
    }
};

// Builds the application, store and engine state itself, and can rebuild it in the middle of a
// test through Restart.
class Pause : public ::testing::Test {
protected:
    void SetUp() override { Restart(); }
    void TearDown() override {
        Application::PauseChanged.Detach(_pause);
        Application::FocusChanged.Detach(_focus);
        Application::Reset();
        Store::Shutdown();
        Engine::Reset();
    }

    // Gives a table row a fresh application. The old handlers are detached first, or the next
    // Attach would add a second pair and each change would be heard twice. SetUp calls this before
    // anything is attached, so Detach is also handed empty subscriptions.
    void Restart() {
        Application::PauseChanged.Detach(_pause);
        Application::FocusChanged.Detach(_focus);
        Engine::Reset();
        Application::Reset();
        // Keeps the memory store that was opened, so that the tests can count its commits
        // directly.
        Disk = Store::OpenMemory();
        g_heard.clear();
        GameObject::Create("Listener")->AddComponent<Listener>();
        Engine::Step(1.0 / 64); // the listener joins the frame lists
        _pause = Application::PauseChanged.Attach(
            [](bool p) { g_heard.push_back(p ? "PauseChanged(true)" : "PauseChanged(false)"); });
        _focus = Application::FocusChanged.Attach(
            [](bool f) { g_heard.push_back(f ? "FocusChanged(true)" : "FocusChanged(false)"); });
    }

    // Gives the store's writer up to two seconds to finish before reading the count, so a save
    // still on its way is not missed.
    int DurableCommits() {
        Store::WaitForWriter(std::chrono::seconds(2));
        return Disk->DurableCommits();
    }

    std::shared_ptr<MemoryStore> Disk;

private:
    Subscription _pause, _focus;
};

} // namespace

TEST_F(Pause, WindowEventsReachTheGameAndPauseStopsFrames) {
    // Heard lists the exact calls in order, and an empty list means the event must be ignored.
    // Saved and FramesRun are compared as equalities, so a false value is checked as strictly as a
    // true one.
    struct Case {
        const char* Name;
        std::vector<HostEvent> Before; // brings the app into the row's starting state
        HostEvent Event;
        std::vector<std::string> Heard;
        bool Saved;
        bool FramesRun;
    };
    const std::vector<Case> cases = {
        {"minimise", {}, HostEvent::Minimized, {"Pause(true)", "PauseChanged(true)"}, true, false},
        {"restore",
         {HostEvent::Minimized},
         HostEvent::Restored,
         {"Pause(false)", "PauseChanged(false)"},
         false,
         true},
        {"focus loss", {}, HostEvent::FocusLost, {"Focus(false)", "FocusChanged(false)"}, false, true},
        {"focus back",
         {HostEvent::FocusLost},
         HostEvent::FocusGained,
         {"Focus(true)", "FocusChanged(true)"},
         false,
         true},
        {"minimise while minimised", {HostEvent::Minimized}, HostEvent::Minimized, {}, false, false},
        {"restore while running", {}, HostEvent::Restored, {}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Restart();
        for (HostEvent e : c.Before)
            Host::HandleEvent(e);
        // Drops what the Before events caused, leaving the row's own event as the source of what
        // is compared.
        g_heard.clear();
        // Leaves a change waiting to be saved. In the row that minimises twice, the second event
        // must not commit it, which shows that a repeated minimise does nothing.
        Store::SetInt("unsaved", 1);
        // Read after the Before events and after the writer has settled, so a save made by an
        // earlier minimise is not counted for this row.
        int durableBefore = DurableCommits();

        Host::HandleEvent(c.Event);
        EXPECT_EQ(g_heard, c.Heard);
        EXPECT_EQ(DurableCommits() > durableBefore, c.Saved);
        // Being paused and running frames are opposites here. Losing focus alone does not pause,
        // so its row still expects frames.
        EXPECT_EQ(Application::IsPaused(), !c.FramesRun);

        int frame = Time::FrameCount();
        float scaled = Time::ScaledTime();
        float real = Time::RealtimeSinceStartup();
        // A quarter second is offered in every row. While paused it must leave the frame count and
        // scaled time where they were, yet still move real time on.
        Engine::Step(0.25);
        EXPECT_EQ(Time::FrameCount() > frame, c.FramesRun);
        EXPECT_EQ(Time::ScaledTime() > scaled, c.FramesRun);
        EXPECT_GT(Time::RealtimeSinceStartup(), real) << "real time runs on while paused";
    }
}

TEST_F(Pause, TheHostLoopRunsNoFrameWhileMinimised) {
    Host::HandleEvent(HostEvent::Minimized);
    int frame = Time::FrameCount();
    // The call returns although the frame count stays put, so its argument cannot be a number of
    // finished frames to wait for.
    Host::Run(3);
    EXPECT_EQ(Time::FrameCount(), frame);
    Host::HandleEvent(HostEvent::Restored);
    Host::Run(2);
    EXPECT_EQ(Time::FrameCount(), frame + 2);
}

namespace {

// Writes what it hears to the store, so the state hash shows it.
struct PauseCounter : Component {
    void OnApplicationPause(bool paused) override {
        Store::SetInt(paused ? "pauses" : "resumes", Store::GetInt(paused ? "pauses" : "resumes") + 1);
    }
    void Update() override { Store::SetInt("frames", Store::GetInt("frames") + 1); }
};

} // namespace

TEST_F(Pause, AMinimiseInARecordingReplaysWithItsCallbacksAndSaves) {
    const std::string path = ::testing::TempDir() + "heist-pause-journal.jsonl";
    // Both passes start from the same blank engine, application and store, and the journal is
    // opened before the counter object exists. Any difference at the end therefore comes from the
    // replay itself.
    auto run = [&](bool record) {
        Engine::Reset();
        Application::Reset();
        Store::OpenMemory();
        Host::InstallModules();
        if (record) {
            // An ASSERT inside the lambda leaves the lambda and not the test, so the checks after
            // the call still run.
            ASSERT_TRUE(Journal::StartRecording(path, JournalHeader{}));
        } else {
            ASSERT_TRUE(Journal::StartReplay(path).has_value());
        }
        GameObject::Create("Counter")->AddComponent<PauseCounter>();
        if (record) {
            Host::Run(3);
            Host::HandleEvent(HostEvent::Minimized); // between frames: kept with the next one
            Host::Run(4);                            // no frame runs
            Host::HandleEvent(HostEvent::Restored);
            Host::Run(3);
        } else {
            Host::Run(-1); // to the journal's end
        }
    };
    run(true);
    // Has to be taken now, because the replay opens a new store in place of this one.
    uint64_t recorded = Store::StateHash();
    int frames = Time::FrameCount();
    // Ends the recording before the second pass opens the same path for reading.
    Journal::Stop();
    // 3 frames before the minimise, none from the 4 asked for while minimised, and 3 after the
    // restore make 6.
    EXPECT_EQ(frames, 6);
    EXPECT_EQ(Store::GetInt("pauses"), 1);

    run(false);
    EXPECT_EQ(Time::FrameCount(), frames);
    EXPECT_EQ(Store::GetInt("pauses"), 1);
    EXPECT_EQ(Store::GetInt("resumes"), 1);
    // The hash covers the counters that PauseCounter writes, so a pause replayed on the wrong side
    // of a frame total or a lost update would show up here.
    EXPECT_EQ(Store::StateHash(), recorded);
    Journal::Stop();
    // Asked after Stop, so the journal must keep its mismatch result once it is closed.
    EXPECT_FALSE(Journal::FirstMismatch().has_value());
}
