// Revenue milestones: the ladder, the snap onto it, bounded sends per call,
// one flush, and totals or saved texts that are not revenues.
#include "tests/services/AnalyticsTestSupport.h"

#include "services/user/FirebaseUserAnalytics.h"

#include <iomanip>
#include <limits>
#include <sstream>

using Milestones = Tesselark::Quillgate::QuillgateCommon::AnalyticManager::Classes::FirebaseUserAnalytics;
using heist::testing::AnalyticsTest;

namespace {

class FirebaseUserAnalyticsTest : public AnalyticsTest {
protected:
    // Bringing analytics up may log events of its own, so the log is cleared last.
    void SetUp() override {
        AnalyticsTest::SetUp();
        BringUpAnalytics();
        heist::sdks::EventLog::Clear();
    }
    // Counting in whole thousandths keeps rounding errors of repeated double additions out of the
    // expected names. The remainder is padded to three digits: 5 gives QG_conv_est_0f005 and 1250
    // gives QG_conv_est_1f250.
    static std::vector<std::string> Expected(int fromThousandths, int toThousandths, int step) {
        std::vector<std::string> out;
        for (int t = fromThousandths; t <= toThousandths; t += step) {
            std::ostringstream s;
            s << "QG_conv_est_" << t / 1000 << "f" << std::setw(3) << std::setfill('0') << t % 1000;
            out.push_back(s.str());
        }
        return out;
    }
    static std::vector<std::string> Sent() { return Names(FirebaseEvents()); }
};

} // namespace

// The first total, 0.0123, passes twelve steps of 0.001. The second goes on after the last one
// sent: 0.013 to 0.050 by 0.001, then by 0.002 up to 0.072, because 0.0734 lies between two steps.
TEST_F(FirebaseUserAnalyticsTest, EachStepPassedIsOneFirebaseEventInOrder) {
    Milestones::SendEstLTVUpdatedEvents(0.0123);
    EXPECT_EQ(Sent(), Expected(1, 12, 1));
    EXPECT_TRUE(GameAnalyticsEvents().empty());
    EXPECT_TRUE(FacebookEvents().empty());

    heist::sdks::EventLog::Clear();
    Milestones::SendEstLTVUpdatedEvents(0.0734);
    auto expected = Expected(13, 50, 1);
    for (auto& name : Expected(52, 72, 2))
        expected.push_back(name);
    EXPECT_EQ(Sent(), expected);
    EXPECT_EQ(engine::Store::GetString("LastSentEstLTV"), "0.072");

    heist::sdks::EventLog::Clear();
    // 0.07 is a step of the ladder but lies below the saved 0.072, so it counts as already sent.
    Milestones::SendEstLTVUpdatedEvents(0.07);
    EXPECT_TRUE(Sent().empty()) << "a lower total sends nothing";
}

TEST_F(FirebaseUserAnalyticsTest, TheTargetSnapsDownOntoTheLadder) {
    struct Case {
        double Total;
        double Target;
    } cases[] = {
        {0.0, 0.0},      {0.0123, 0.012}, {0.05, 0.05}, {0.0734, 0.072}, {0.0745, 0.074}, {0.1, 0.1},
        {0.3456, 0.345}, {0.3489, 0.345}, {0.6, 0.6},   {0.7777, 0.77},  {1.25, 1.25},    {12.3456, 12.34},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.Total);
        EXPECT_DOUBLE_EQ(Milestones::ProcessDouble(c.Total), c.Target);
    }
    EXPECT_EQ(Milestones::MilestoneEventName(0.005), "QG_conv_est_0f005");
    EXPECT_EQ(Milestones::MilestoneEventName(1.25), "QG_conv_est_1f250");
}

TEST_F(FirebaseUserAnalyticsTest, TotalsThatAreNotRevenuesAreIgnoredWithAWarning) {
    const double bad[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                          -0.5, Milestones::MaxLifetimeRevenue * 10};
    for (double total : bad) {
        SCOPED_TRACE(total);
        // A new capture for each total means that each one has to log its own warning.
        engine::LogCapture capture;
        Milestones::SendEstLTVUpdatedEvents(total);
        EXPECT_TRUE(capture.Contains("FirebaseUserAnalytics: a total revenue of", engine::LogLevel::Warning));
    }
    EXPECT_TRUE(Sent().empty());
    // A refused total must not move the last milestone either, or later real revenue would skip
    // steps.
    EXPECT_EQ(Milestones::LastSentEstLTV(), 0.0);
}

TEST_F(FirebaseUserAnalyticsTest, AHugeJumpIsSentInBoundedCallsWithOneFlushEach) {
    // Writes left from the set-up are waited for first, so that they don't count among the commits
    // compared below.
    engine::Store::WaitForWriter(std::chrono::seconds(20));
    int durableBefore = disk->DurableCommits();
    engine::LogCapture capture;
    Milestones::SendEstLTVUpdatedEvents(100.0);
    EXPECT_EQ(Sent().size(), size_t(Milestones::MaxMilestonesPerCall));
    EXPECT_TRUE(capture.Contains("the rest follow with the next revenue update", engine::LogLevel::Warning));
    ASSERT_TRUE(engine::Store::WaitForWriter(std::chrono::seconds(20)));
    // However many milestones one call sends, it makes a single durable commit.
    EXPECT_EQ(disk->DurableCommits(), durableBefore + 1);

    // The rest follow, call by call, and end exactly on the target.
    for (int i = 0; i < 60 && Milestones::LastSentEstLTV() < 100.0; ++i)
        Milestones::SendEstLTVUpdatedEvents(100.0);
    // Exact equality holds only if the steps add up without drift. The loop above is limited to 60
    // calls, so a total that stops advancing fails here instead of hanging the test.
    EXPECT_EQ(Milestones::LastSentEstLTV(), 100.0);
    EXPECT_EQ(Sent().back(), "QG_conv_est_100f000");
    // 50 + 25 + 100 steps up to 0.6, then 0.01 each up to 100.
    EXPECT_EQ(Sent().size(), size_t(50 + 25 + 100 + 9940));
}

TEST_F(FirebaseUserAnalyticsTest, ASavedMilestoneThatDoesNotReadFallsBackWithOneError) {
    engine::Store::SetString("LastSentEstLTV", "garbage");
    // Without this reset a value already held in memory could hide the changed text.
    Milestones::ResetStaticState();
    engine::LogCapture capture;
    EXPECT_EQ(Milestones::LastSentEstLTV(), Milestones::DefaultLastSentEstLTV);
    // The second read must give the fallback without logging a second error.
    EXPECT_EQ(Milestones::LastSentEstLTV(), Milestones::DefaultLastSentEstLTV);
    int errors = 0;
    for (auto& r : capture.Records())
        errors += r.Level == engine::LogLevel::Error;
    EXPECT_EQ(errors, 1);
    Milestones::SendEstLTVUpdatedEvents(0.002);
    // The fallback lies below the first step, so 0f000 is sent too, before 0f001 and 0f002.
    EXPECT_EQ(Sent(),
              (std::vector<std::string>{"QG_conv_est_0f000", "QG_conv_est_0f001", "QG_conv_est_0f002"}));
}

TEST_F(FirebaseUserAnalyticsTest, TheLastMilestoneIsReadBackRoundedInALaterRun) {
    Milestones::SendEstLTVUpdatedEvents(0.2);
    Milestones::ResetStaticState();
    // The value read back must equal 0.2 itself. The next steps are then 0.205 and 0.210, and
    // 0.200 isn't sent a second time.
    EXPECT_EQ(Milestones::LastSentEstLTV(), 0.2);
    heist::sdks::EventLog::Clear();
    Milestones::SendEstLTVUpdatedEvents(0.21);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"QG_conv_est_0f205", "QG_conv_est_0f210"}));
}
