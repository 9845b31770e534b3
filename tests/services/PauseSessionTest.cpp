// A minimise and restore of the window, through the host, reach the session
// counter: a minute or more away is a new session, and no frame runs meanwhile.
#include "tests/services/BootFixture.h"

#include "engine/app/Host.h"
#include "engine/time/Clock.h"
#include "services/Quillgate.h"
#include "services/analytics/AnalyticsNeighbours.h"
#include "services/user/SessionCounter.h"

namespace servicestest {
namespace {

using Tesselark::Quillgate::SessionCounter;

class PauseSession : public BootTest {
protected:
    void TearDown() override {
        BootTest::TearDown();
        engine::Clock::UseSystemClock();
    }
};

} // namespace

TEST_F(PauseSession, TimeAwayWhileMinimisedDecidesANewSession) {
    struct Case {
        double AwaySeconds;
        int NewSessions;
    };
    bool first = true;
    for (const Case& c : {Case{30, 0}, Case{61, 1}}) {
        SCOPED_TRACE(c.AwaySeconds);
        if (!first) {
            TearDown();
            SetUp();
        }
        first = false;
        // The stepped calendar, which runs on real time (and so on while paused).
        engine::Clock::SetUtcNow(engine::Clock::TimePoint(std::chrono::seconds(1'773'144'000)));
        // As the game wires it: the services' pause fan-out reaches the session counter.
        Tesselark::Quillgate::Quillgate::SetNeighbours(
            std::make_shared<Tesselark::Quillgate::AnalyticsNeighbours>());
        Boot("");
        ASSERT_TRUE(StepUntil(
            [&] { return QuillgateModule::Scripts::QuillgateInitializer::IsMainSceneLoaded(); }, 3.0));
        ASSERT_TRUE(SessionCounter::Started());
        int sessions = SessionCounter::SessionCount();
        int frame = engine::Time::FrameCount();

        engine::Host::HandleEvent(engine::HostEvent::Minimized);
        for (int i = 0; i < 10; ++i)
            engine::Engine::Step(c.AwaySeconds / 10); // the paused host idles
        EXPECT_EQ(engine::Time::FrameCount(), frame);
        engine::Host::HandleEvent(engine::HostEvent::Restored);

        EXPECT_EQ(SessionCounter::SessionCount(), sessions + c.NewSessions);
        Frame();
        EXPECT_EQ(engine::Time::FrameCount(), frame + 1);
    }
}

} // namespace servicestest
