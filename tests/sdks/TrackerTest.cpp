#include "tests/sdks/AnalyticsStandInTestSupport.h"

using heist::sdks::EventLogValue;
using namespace heist::sdks::attribution;
using heist::testing::StandInTest;
using TrackerTest = StandInTest;

namespace {
TrackerConfig Config(std::string token = "abcdef123456") {
    TrackerConfig c;
    c.AppToken = std::move(token);
    c.SceneName = "Adjust";
    return c;
}
} // namespace

TEST_F(TrackerTest, KnowsItsAttributionAfterTheDelayAndTheSameDeviceEveryRun) {
    Tracker::SetAttributionDelayFrames(3);
    Tracker::Start(Config());
    Frames(2);
    EXPECT_FALSE(Tracker::GetAttribution());
    Frame();
    auto first = Tracker::GetAttribution();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Adid.size(), 32u);

    Fresh();
    Tracker::SetAttributionDelayFrames(1);
    Tracker::Start(Config());
    Frame();
    ASSERT_TRUE(Tracker::GetAttribution());
    EXPECT_EQ(Tracker::GetAttribution()->Adid, first->Adid);
}

TEST_F(TrackerTest, LogsTheAppTokenMaskedAndIgnoresASecondStart) {
    Tracker::Start(Config("abcdef123456"));
    Tracker::Start(Config("other"));
    auto calls = Calls(Tracker::Service);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(*calls[0].Detail("appToken"), EventLogValue(std::string("ab**********")));
    EXPECT_NE(calls[1].Detail("ignored"), nullptr);
}

TEST_F(TrackerTest, ReportsALaterAttributionChangeToTheCallback) {
    std::vector<Attribution> heard;
    auto c = Config();
    c.AttributionChanged = [&](const Attribution& a) { heard.push_back(a); };
    Tracker::SetAttributionDelayFrames(1);
    Tracker::Start(std::move(c));
    Frame();
    EXPECT_TRUE(heard.empty()) << "the first attribution is read, not reported";
    Attribution paid{"tk1", "Paid", "Net", "dev"};
    Tracker::ChangeAttribution(paid);
    Tracker::ChangeAttribution(paid);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0], paid);
    EXPECT_EQ(*Tracker::GetAttribution(), paid);
}

TEST_F(TrackerTest, RefusesEventsBeforeStartOrWithoutAToken) {
    TrackerEvent e("tok");
    e.AddCallbackParameter("ok", "1");
    e.AddPartnerParameter("p", "2");
    e.SetRevenue(0.5, "USD");
    Tracker::TrackEvent(e);
    Tracker::Start(Config());
    Tracker::TrackEvent(e);
    Tracker::TrackEvent(TrackerEvent(""));
    auto calls = Calls(Tracker::Service);
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(*calls[0].Detail("sent"), EventLogValue(false));
    EXPECT_EQ(calls[2].Detail("sent"), nullptr);
    EXPECT_EQ(*calls[2].Parameter("ok"), EventLogValue(std::string("1")));
    EXPECT_EQ(*calls[2].Detail("partner.p"), EventLogValue(std::string("2")));
    EXPECT_EQ(*calls[2].Detail("revenue"), EventLogValue(0.5));
    EXPECT_EQ(*calls[3].Detail("sent"), EventLogValue(false));
}

TEST_F(TrackerTest, TheAdvertisingIdAlwaysAnswersOnceWithinTheBound) {
    struct Case {
        const char* Name;
        std::string Id;
        int DelayFrames;
        std::string Expected;
    } cases[] = {
        {"scripted after two frames", "1234-abcd", 2, "1234-abcd"},
        {"all zeros by default", std::string(Tracker::NoAdvertisingId), 1,
         std::string(Tracker::NoAdvertisingId)},
        {"a script slower than the bound", "late", 1000000, ""},
        {"no answer of its own", "never", -1, ""},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Fresh();
        Tracker::SetAdvertisingIdAnswer(c.Id, c.DelayFrames);
        std::vector<std::string> answers;
        Tracker::GetGoogleAdId([&](std::string id) { answers.push_back(std::move(id)); });
        EXPECT_TRUE(answers.empty()) << "never inside the call";
        Seconds(Tracker::AdvertisingIdBoundSeconds + 0.1);
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers[0], c.Expected);
        Seconds(1);
        EXPECT_EQ(answers.size(), 1u);
    }
}
