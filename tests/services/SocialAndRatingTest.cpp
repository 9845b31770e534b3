// Leaderboard sign-in remembered across runs, and the rate button.
#include "tests/services/ServicesTestSupport.h"

#include "sdks/review/StoreReview.h"
#include "sdks/social/PlatformSocial.h"
#include "services/social/RatingSystem.h"
#include "services/social/SocialPlatformManager.h"

namespace servicestest {
namespace {

using heist::sdk::social::PlatformSocial;
using Tesselark::Quillgate::Production::SocialPlatformManager;

class Social : public ServicesTest {};

TEST_F(Social, FirstStartDoesNotSignInAndASignInWithAPauseSignsInTheNextStart) {
    SocialPlatformManager social;
    std::vector<bool> answers;
    social.AuthenticateCallback.Attach([&](bool ok) { answers.push_back(ok); });
    // Nothing has been saved on this new disk, so the start must not ask for a sign-in. The frame
    // below gives a delayed request the chance to show itself.
    social.Initialize(false);
    Frame();
    EXPECT_EQ(PlatformSocial::CountOf("Authenticate"), 0);

    PlatformSocial::SetAuthenticationAnswer(true);
    social.Authenticate();
    Frame();
    EXPECT_EQ(answers, (std::vector<bool>{true}));
    // The pause is the point after which the stored flag must read 1, and the next run depends on
    // that value.
    social.OnApplicationPause(true);
    EXPECT_EQ(engine::Store::GetInt(SocialPlatformManager::LoggedInKey), 1);

    NextRun();
    // A new manager knows nothing of the first one, so its sign-in can only come from the stored
    // flag. The explicit sign-in of the first run is not in the count: 1 means that the start
    // alone asked.
    SocialPlatformManager next;
    next.Initialize(false);
    EXPECT_EQ(PlatformSocial::CountOf("Authenticate"), 1);
}

TEST_F(Social, APauseWhileSignedOutSavesZeroAndAFailedSignInKeepsTheFlag) {
    SocialPlatformManager social;
    // Plays a user who was signed in before. No answer has been set up, so the sign-in at the
    // start fails.
    social.SetIsLoggedin(true);
    std::vector<bool> answers;
    social.AuthenticateCallback.Attach([&](bool ok) { answers.push_back(ok); });
    social.Initialize(false);
    Frame();
    EXPECT_EQ(answers, (std::vector<bool>{false}));
    EXPECT_TRUE(social.IsLoggedin()) << "a failed sign-in leaves the flag";
    // The pause saves whether the user is signed in now, not the remembered flag: zero is stored
    // although IsLoggedin was true just above.
    social.OnApplicationPause(true);
    EXPECT_EQ(engine::Store::GetInt(SocialPlatformManager::LoggedInKey), 0);
    social.OnApplicationPause(false);
    EXPECT_EQ(engine::Store::GetInt(SocialPlatformManager::LoggedInKey), 0);
}

TEST_F(Social, ViewsWhileSignedOutOnlySignInAndReportsAreDropped) {
    SocialPlatformManager social;
    PlatformSocial::SetAuthenticationAnswer(true);
    int scores = 0;
    social.ReportScoreCalback.Attach([&](int64_t, std::string, bool) { ++scores; });
    // Neither call is kept for later. The view request only starts a sign-in, and even after that
    // succeeds no board opens and the score is not sent.
    social.ReportScore(10, "board");
    social.ShowLeaderboards();
    Frame();
    EXPECT_EQ(PlatformSocial::CountOf("ShowLeaderboardUI"), 0);
    EXPECT_EQ(PlatformSocial::CountOf("ReportScore"), 0);
    EXPECT_EQ(scores, 0);
    EXPECT_TRUE(social.IsAuthenticated());

    // Once signed in, the same two calls go through.
    social.ReportScore(12, "board");
    social.ShowLeaderboards();
    Frame();
    EXPECT_EQ(scores, 1);
    EXPECT_EQ(PlatformSocial::CountOf("ShowLeaderboardUI"), 1);
}

class Rating : public ServicesTest {};

TEST_F(Rating, TheRateButtonOpensNothingOnAndroid) {
    auto* main = engine::GameObject::Create("Quillgate")->AddComponent<Tesselark::Quillgate::Quillgate>();
    ASSERT_EQ(Tesselark::Quillgate::Quillgate::Instance(), main);
    Tesselark::Quillgate::Production::RatingSystem rating({"123"});
    rating.Rate();
    // The second half shows that a request needs one frame, so two frames are enough to reveal one
    // made here by mistake.
    Frames(2);
    EXPECT_TRUE(engine::Application::OpenedURLs().empty());
    EXPECT_EQ(heist::sdk::review::StoreReview::RequestCount(), 0);

    // The platform changes under an existing RatingSystem, so Rate has to look at it on each call
    // and not at construction.
    engine::Application::SetPlatform(engine::RuntimePlatform::IPhonePlayer);
    rating.Rate();
    EXPECT_EQ(heist::sdk::review::StoreReview::RequestCount(), 0) << "the request comes a frame later";
    Frame();
    EXPECT_EQ(heist::sdk::review::StoreReview::RequestCount(), 1);
}

TEST_F(Rating, TheStorePageCarriesTheReviewId) {
    // Built from an empty argument, the rating system falls back to review id 0 in the address.
    Tesselark::Quillgate::Production::RatingSystem rating({});
    rating.OpenRatePage();
    ASSERT_EQ(engine::Application::OpenedURLs().size(), 1u);
    EXPECT_EQ(engine::Application::OpenedURLs()[0],
              "market://details?id=" + engine::Application::Identifier() + "&reviewId=0");
}

} // namespace
} // namespace servicestest
