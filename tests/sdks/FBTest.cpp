#include "tests/sdks/AnalyticsStandInTestSupport.h"

using heist::sdks::EventLogValue;
using heist::sdks::facebook::FB;
using heist::testing::StandInTest;
using FBTest = StandInTest;

TEST_F(FBTest, InitCompletesInALaterQueuePhaseAsScripted) {
    struct Case {
        const char* Name;
        FB::InitOutcome Outcome;
        bool CallbackRuns;
        bool Initialized;
    } cases[] = {
        {"succeeds", FB::InitOutcome::Succeeds, true, true},
        {"fails", FB::InitOutcome::Fails, true, false},
        {"never", FB::InitOutcome::Never, false, false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Fresh();
        FB::SetInitOutcome(c.Outcome);
        int calls = 0;
        FB::Init([&] { ++calls; });
        EXPECT_EQ(calls, 0) << "never inside the call";
        Frames(2);
        EXPECT_EQ(calls, c.CallbackRuns ? 1 : 0);
        EXPECT_EQ(FB::IsInitialized(), c.Initialized);
    }
}

TEST_F(FBTest, EventsBeforeInitAreMarkedUnsubmitted) {
    heist::sdk::AnalyticsParameters p{{"A", 1}, {"B", std::string("x")}};
    FB::LogAppEvent("early", std::nullopt, &p);
    FB::Init(nullptr);
    Frame();
    FB::LogAppEvent("sent", 1.5f, &p);
    auto calls = Calls(FB::Service);
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(*calls[0].Detail("submitted"), EventLogValue(false));
    EXPECT_EQ(calls[3].Name, "sent");
    EXPECT_EQ(calls[3].Detail("submitted"), nullptr);
    EXPECT_EQ(*calls[3].Detail("valueToSum"), EventLogValue(1.5));
    ASSERT_EQ(calls[3].Parameters.size(), 2u);
    EXPECT_EQ(calls[3].Parameters[0].second, EventLogValue(int64_t(1)));
}

TEST_F(FBTest, ResetDropsAnInitStillInFlight) {
    int calls = 0;
    FB::Init([&] { ++calls; });
    Fresh();
    Frames(2);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(FB::IsInitialized());
}
