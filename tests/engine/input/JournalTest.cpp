/*
 * Records a 130-frame session to a journal file, plays it back on a reset engine and compares what
 * a component saw in both runs. SessionLog turns touches, clock and random draws into text lines
 * and a running hash, which the journal reads through a callback to check the playback. Record and
 * Replay both start the journal first, then seed Random from its header and add the component,
 * because a different seed or start would shift every draw. The remaining tests read the file line
 * by line, disturb a replay midway, or offer journals that must be refused.
 */
#include "engine/input/Journal.h"

#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/time/Time.h"

#include "tests/engine/input/InputTestSupport.h"
#include "tests/support/TempDir.h"
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace engine;
using heist::testing::InputTest;

namespace {

// What a player would see: every touch as the game reads it, with the frame and the clock.
struct SessionLog : Component {
    // Static, so the fixture and the hash callback can read the log without holding a component,
    // and the lines can still be read after the run.
    static inline std::vector<std::string> Lines;
    // Must start at the value Clear restores, or two equal runs would end with different hashes.
    static inline uint64_t Hash = 1469598103934665603ull;
    void Update() override {
        for (const Touch& t : Input::Touches()) {
            std::ostringstream s;
            // The stream prints six significant digits, so smaller differences in time or position
            // do not show.
            s << Time::FrameCount() << " " << Time::UnscaledTime() << " " << t.FingerId << " "
              << TouchPhaseName(t.Phase) << " " << t.Position.x << "," << t.Position.y;
            Add(s.str());
        }
        // Game code draws from the seeded stream every frame.
        Add(std::to_string(Random::Range(0, 1000)));
        // A worker result delivered in frame 70, as the app would journal it.
        if (Time::FrameCount() == 70) Journal::RecordExtra("net", "{\"ok\":true}");
    }
    static void Add(const std::string& line) {
        Lines.push_back(line);
        // The cast stops a negative char from spreading its sign into the upper bits. Each step is
        // reversible in wrapping 64-bit arithmetic, so two hashes that differ still differ after
        // taking in the same further text.
        for (char c : line)
            Hash = (Hash ^ uint8_t(c)) * 1099511628211ull;
    }
    static void Clear() {
        Lines.clear();
        Hash = 1469598103934665603ull;
    }
};

class JournalFixture : public InputTest {
protected:
    void SetUp() override {
        InputTest::SetUp();
        ASSERT_TRUE(_tmp.Ok());
        Path = (Dir / "session.jsonl").string();
        Journal::Install();
        Journal::SetStateHash([] { return SessionLog::Hash; });
        SessionLog::Clear();
    }
    void TearDown() override {
        // Stopping comes first, while the hash callback is still set and before Input is reset, so
        // a recording or replay left open by a failed test is closed here.
        Journal::Stop();
        Journal::SetStateHash(nullptr);
        InputTest::TearDown();
    }
    // A short session with uneven deltas and two fingers.
    void Record() {
        JournalHeader h;
        h.Seed = 42;
        h.ScreenWidth = 720;
        h.ScreenHeight = 1280;
        h.Config["mode"] = "test";
        // A failed ASSERT leaves only this helper, not the test that called it; the test goes on
        // with an empty log.
        ASSERT_TRUE(Journal::StartRecording(Path, h));
        Random::InitState(h.Seed);
        GameObject::Create("Log")->AddComponent<SessionLog>();
        // Finger 0 is down from frame 5 to 40 and moves from (106.5, 201.5) in frame 6 to (139.5,
        // 209.75) in frame 39. Finger 1 rests from frame 20 until it is canceled in frame 90, so
        // both are down together for a while.
        for (int f = 1; f <= 130; ++f) {
            if (f == 5) Touch(0, TouchPhase::Began, 100, 200);
            if (f > 5 && f < 40) Touch(0, TouchPhase::Moved, 100.5f + f, 200 + 0.25f * f);
            if (f == 20) Touch(1, TouchPhase::Began, 300, 300);
            if (f == 40) Touch(0, TouchPhase::Ended, 140, 210);
            if (f == 90) Touch(1, TouchPhase::Canceled, 300, 300);
            // Every third frame lasts 1/30 s and the others 1/60 s. Replay offers a steady 1/60 s,
            // so the logged clock can match only if FrameDelta returns the recorded value instead
            // of its argument.
            Engine::Step(Journal::FrameDelta(f % 3 == 0 ? 1.0 / 30.0 : 1.0 / 60.0));
        }
        Journal::Stop();
    }
    // Starts from nothing, as a fresh process would.
    std::optional<JournalHeader> Replay(std::string* error = nullptr) {
        Engine::Reset();
        Input::Reset();
        EventSystem::Reset();
        SessionLog::Clear();
        auto header = Journal::StartReplay(Path, error);
        if (!header) return header;
        Random::InitState(header->Seed);
        GameObject::Create("Log")->AddComponent<SessionLog>();
        // Ends the loop if the replay never reports its end; 10000 is far above the 130 frames
        // recorded.
        int guard = 0;
        while (!Journal::ReplayFinished() && ++guard < 10000)
            Engine::Step(Journal::FrameDelta(1.0 / 60.0));
        return header;
    }
    // Must stay above Dir, which binds to its path: members are initialised in the order they are
    // declared.
    heist::testing::TempDir _tmp{"heist-journal"};
    const std::filesystem::path& Dir = _tmp.Path();
    std::string Path;
};

TEST_F(JournalFixture, AReplayedSessionSeesTheSameTouchesAndEndsInTheSameState) {
    Record();
    // A copy, since Replay clears the static log.
    auto recorded = SessionLog::Lines;
    uint64_t recordedHash = SessionLog::Hash;
    // The draws alone give 130 lines, one per frame, so a larger count shows that touches were
    // logged too.
    ASSERT_GT(recorded.size(), 130u);
    EXPECT_EQ(Journal::FramesRecorded(), 130);

    // Window input during the replay is ignored.
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    auto header = Replay();
    ASSERT_TRUE(header);
    Input::HandleSdlEvent(e);
    EXPECT_EQ(header->Seed, 42u);
    EXPECT_EQ(header->ScreenWidth, 720);
    EXPECT_EQ(header->Config.at("mode"), "test");
    // Stopping the replay is what turns window input back on, so the check of PlatformInputEnabled
    // has to come after it.
    Journal::Stop();
    EXPECT_EQ(SessionLog::Lines, recorded);
    EXPECT_EQ(SessionLog::Hash, recordedHash);
    EXPECT_FALSE(Journal::FirstMismatch().has_value());
    EXPECT_TRUE(Input::PlatformInputEnabled) << "window input is back after the replay";
}

TEST_F(JournalFixture, TheJournalKeepsHashesEverySixtyFramesAndTheExtras) {
    Record();
    std::ifstream in(Path);
    std::string line;
    std::vector<int> hashFrames;
    int extraFrame = 0, finalFrame = 0;
    // Each line is a JSON object of its own with the frame number in "f"; optional keys tell which
    // lines carry a hash, extras or the end.
    while (std::getline(in, line)) {
        auto j = nlohmann::json::parse(line);
        if (j.contains("hash")) hashFrames.push_back(j["f"].get<int>());
        if (j.contains("extras")) extraFrame = j["f"].get<int>();
        if (j.contains("final")) finalFrame = j["f"].get<int>();
    }
    EXPECT_EQ(hashFrames, (std::vector<int>{60, 120}));
    EXPECT_EQ(extraFrame, 70);
    EXPECT_EQ(finalFrame, 130);

    Engine::Reset();
    SessionLog::Clear();
    // No SessionLog is added for this replay, so nothing calls RecordExtra and the text seen below
    // can come only from the file.
    ASSERT_TRUE(Journal::StartReplay(Path));
    std::string seen;
    for (int f = 1; f <= 70; ++f) {
        Engine::Step(Journal::FrameDelta(1.0 / 60.0));
        // The frame is made part of the text, so an extra delivered in frame 69 would read "@69"
        // and fail.
        for (auto& [k, v] : Journal::ReplayExtras())
            if (!v.empty()) seen = k + "=" + v + "@" + std::to_string(Time::FrameCount());
    }
    EXPECT_EQ(seen, "net={\"ok\":true}@70");
}

TEST_F(JournalFixture, ADifferentRunIsCaughtAtTheFirstHashThatDiffers) {
    Record();
    // The same journal against a game that draws differently from frame 100 on.
    Engine::Reset();
    Input::Reset();
    SessionLog::Clear();
    LogCapture log;
    auto header = Journal::StartReplay(Path);
    ASSERT_TRUE(header);
    Random::InitState(header->Seed);
    GameObject::Create("Log")->AddComponent<SessionLog>();
    while (!Journal::ReplayFinished()) {
        // True for one pass only, after frame 100 has run and before frame 101. The hash of frame
        // 60 has already matched, so the next one stored, at frame 120, is the first that can
        // differ.
        if (Time::FrameCount() == 100) SessionLog::Add("a change");
        Engine::Step(Journal::FrameDelta(1.0 / 60.0));
    }
    Journal::Stop();
    auto m = Journal::FirstMismatch();
    ASSERT_TRUE(m.has_value());
    EXPECT_EQ(m->Frame, 120);
    EXPECT_NE(m->Expected, m->Actual);
    EXPECT_EQ(log.Count("replay diverged at frame 120"), 1) << "only the first mismatch is reported";
}

TEST_F(JournalFixture, BadJournalsAreRefusedWithTheFileAndLine) {
    struct Case {
        const char* Name;
        const char* Text;
        const char* Error;
    } cases[] = {
        {"empty", "", ": is empty"},
        {"no header", "{\"f\":1,\"dt\":0.1,\"touches\":[]}\n", ":1: the first line is not a journal header"},
        {"future version", "{\"journal\":9}\n", ":1: journal version 9 is not supported"},
        {"not json", "{\"journal\":1}\nhello\n", ":2: not a JSON object"},
        {"bad phase", "{\"journal\":1}\n{\"f\":1,\"dt\":0.1,\"touches\":[[0,\"Tapped\",1,2]]}\n",
         ":2: unknown touch phase"},
        {"negative delta", "{\"journal\":1}\n{\"f\":1,\"dt\":-1,\"touches\":[]}\n", ":2: dt must be"},
        {"missing field", "{\"journal\":1}\n{\"f\":1,\"touches\":[]}\n", ":2: malformed line"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // StartReplay opens the file.
        std::ofstream(Path, std::ios::trunc) << c.Text;
        std::string error;
        EXPECT_FALSE(Journal::StartReplay(Path, &error).has_value());
        EXPECT_NE(error.find(c.Error), std::string::npos) << error;
        EXPECT_FALSE(Journal::IsReplaying());
    }
    std::string error;
    EXPECT_FALSE(Journal::StartReplay((Dir / "missing.jsonl").string(), &error));
    EXPECT_NE(error.find("cannot be read"), std::string::npos);
    // The parent folders do not exist, and recording must fail rather than create them.
    EXPECT_FALSE(Journal::StartRecording((Dir / "no" / "such" / "dir.jsonl").string(), JournalHeader{}));
}

} // namespace
