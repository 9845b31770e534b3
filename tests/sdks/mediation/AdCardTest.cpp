// The window's ad cards and banner strip: a person closes early or watches to
// the end; a scripted show closes on its own schedule.
#include "tests/sdks/mediation/MediationTestSupport.h"

#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/render/Render.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UISystem.h"
#include "sdks/mediation/AdCardPresenter.h"

namespace heist::testing {
namespace {

using sdk::mediation::AdCardPresenter;
using sdk::mediation::AdPosition;

class AdCards : public MediationTest {
protected:
    void SetUp() override {
        MediationTest::SetUp();
        engine::Input::Reset();
        engine::EventSystem::Reset();
        engine::Render::Install();
        ASSERT_TRUE(engine::Renderer::Initialize(engine::RenderBackend::Null, 720, 1280).Ok);
        engine::ui::UISystem::Install();
        Presenter = std::make_shared<AdCardPresenter>();
        Net::SetPresenter(Presenter);
    }
    void TearDown() override {
        Net::SetPresenter(nullptr);
        Presenter.reset();
        engine::Renderer::Shutdown();
        engine::Input::Reset();
        engine::EventSystem::Reset();
        MediationTest::TearDown();
    }
    void ShowLoadedVideo() {
        MoPub::RequestRewardedVideo("rew-1");
        Seconds(1);
        ASSERT_TRUE(MoPub::HasRewardedVideo("rew-1"));
        Events.clear();
        MoPub::ShowRewardedVideo("rew-1");
    }
    std::shared_ptr<AdCardPresenter> Presenter;
};

TEST_F(AdCards, ClosingARewardedCardEarlyEarnsNothing) {
    ShowLoadedVideo();
    ASSERT_NE(Presenter->Card(), nullptr);
    EXPECT_EQ(Presenter->Card()->CountdownLabel()->GetText(), "Reward in 5 s");
    Seconds(2);
    EXPECT_EQ(Presenter->Card()->CountdownLabel()->GetText(), "Reward in 3 s");
    Presenter->Card()->CloseButton()->Press();
    EXPECT_EQ(Log(), std::vector<std::string>{"shown rew-1"}); // not inside the click
    Frame();
    EXPECT_EQ(Log(), (std::vector<std::string>{"shown rew-1", "closed rew-1"}));
    EXPECT_EQ(Presenter->Card(), nullptr);
}

TEST_F(AdCards, ARewardedCardWatchedToTheEndEarnsItsRewardAndClosesItself) {
    ShowLoadedVideo();
    Seconds(5);
    ASSERT_NE(Presenter->Card(), nullptr);
    EXPECT_EQ(Presenter->Card()->CountdownLabel()->GetText(), "Reward earned!");
    Seconds(sdk::mediation::AdCard::RewardedLingerSeconds + 0.1);
    EXPECT_EQ(Log(), (std::vector<std::string>{"shown rew-1", "reward rew-1 coins 10", "closed rew-1"}));
    EXPECT_EQ(Presenter->Card(), nullptr);
}

TEST_F(AdCards, AnInterstitialCardGoesAtTheEndOfItsCountdown) {
    MoPub::RequestInterstitialAd("int-1");
    Seconds(1);
    Events.clear();
    MoPub::ShowInterstitialAd("int-1");
    ASSERT_NE(Presenter->Card(), nullptr);
    EXPECT_EQ(Presenter->Card()->CountdownLabel()->GetText(), "Closes in 3 s");
    Seconds(3.1);
    EXPECT_EQ(Log(), (std::vector<std::string>{"shown int-1", "dismissed int-1"}));
}

TEST_F(AdCards, AScriptedShowClosesOnItsScheduleWhateverThePersonDoes) {
    auto script = sdk::mediation::AdScript::Parse(R"({"shows": {"rewarded": ["close"]}})");
    Net::SetScript(*script.Script);
    ShowLoadedVideo();
    ASSERT_NE(Presenter->Card(), nullptr);
    Seconds(2.1);
    EXPECT_EQ(Log(), (std::vector<std::string>{"shown rew-1", "closed rew-1"}));
    EXPECT_EQ(Presenter->Card(), nullptr);
}

TEST_F(AdCards, TheBannerStripFollowsTheBanner) {
    MoPub::RequestBanner("ban-1", AdPosition::BottomCenter);
    EXPECT_EQ(Presenter->Banner("ban-1"), nullptr);
    Seconds(1);
    engine::GameObject* strip = Presenter->Banner("ban-1");
    ASSERT_NE(strip, nullptr);
    EXPECT_TRUE(strip->ActiveSelf());
    MoPub::ShowBanner("ban-1", false);
    EXPECT_FALSE(strip->ActiveSelf());
    MoPub::ShowBanner("ban-1", true);
    ASSERT_NE(Presenter->Banner("ban-1"), nullptr);
    EXPECT_TRUE(Presenter->Banner("ban-1")->ActiveSelf());
    MoPub::DestroyBanner("ban-1");
    EXPECT_EQ(Presenter->Banner("ban-1"), nullptr);
}

} // namespace
} // namespace heist::testing
