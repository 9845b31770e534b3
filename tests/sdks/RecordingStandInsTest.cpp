// The recording stand-ins: crash reports, the leaderboard service and the review prompt.
#include "engine/sync/MainThreadQueue.h"
#include "sdks/firebase/Crashlytics.h"
#include "sdks/review/StoreReview.h"
#include "sdks/social/PlatformSocial.h"

#include <gtest/gtest.h>

namespace {

using namespace heist::sdk;

TEST(Crashlytics, KeepsABoundedRecord) {
    firebase::Crashlytics::Reset();
    for (size_t i = 0; i < firebase::Crashlytics::MaxRecords + 5; ++i)
        firebase::Crashlytics::Log("line " + std::to_string(i));
    ASSERT_EQ(firebase::Crashlytics::LogLines().size(), firebase::Crashlytics::MaxRecords);
    EXPECT_EQ(firebase::Crashlytics::LogLines().front(), "line 5");
    firebase::Crashlytics::Reset();
}

TEST(PlatformSocial, SignInAnswersLaterAndReportsSayWhetherTheyWereSent) {
    engine::MainThreadQueue::Clear();
    social::PlatformSocial::Reset();
    std::vector<bool> answers;
    social::PlatformSocial::ReportScore(5, "b", [&](bool sent) { answers.push_back(sent); });
    social::PlatformSocial::SetAuthenticationAnswer(true);
    social::PlatformSocial::Authenticate([&](bool ok) { answers.push_back(ok); });
    EXPECT_FALSE(social::PlatformSocial::IsAuthenticated());
    engine::MainThreadQueue::Drain();
    EXPECT_TRUE(social::PlatformSocial::IsAuthenticated());
    social::PlatformSocial::ReportProgress("ach", 0.5, [&](bool sent) { answers.push_back(sent); });
    engine::MainThreadQueue::Drain();
    EXPECT_EQ(answers, (std::vector<bool>{false, true, true}));
    EXPECT_EQ(social::PlatformSocial::Calls().back().Detail, "ach 0.5");

    // An answer still on its way when the service is reset is dropped.
    social::PlatformSocial::Authenticate([&](bool) { answers.push_back(false); });
    social::PlatformSocial::Reset();
    engine::MainThreadQueue::Drain();
    EXPECT_EQ(answers.size(), 3u);
    EXPECT_FALSE(social::PlatformSocial::IsAuthenticated());
}

TEST(StoreReview, CountsRequests) {
    review::StoreReview::Reset();
    review::StoreReview::RequestReview();
    EXPECT_EQ(review::StoreReview::RequestCount(), 1);
    review::StoreReview::Reset();
}

} // namespace
