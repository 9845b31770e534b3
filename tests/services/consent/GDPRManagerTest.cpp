// The consent service over the mediation stand-in: the saved flag, the dialog
// asked for before it has loaded, failed loads, and the development twin.
#include "tests/services/AnalyticsTestSupport.h"

#include "sdks/mediation/MoPub.h"
#include "sdks/mediation/SimulatedNetwork.h"
#include "services/consent/Development/GDPRManager.h"
#include "services/consent/GDPRManager.h"

using namespace Tesselark::Quillgate;
using heist::testing::AnalyticsTest;
using Net = heist::sdk::mediation::SimulatedNetwork;
using heist::sdk::mediation::ConsentStatus;

namespace {

// Four signals of the manager are written into one list of strings, so a test can check their
// order across signals and not just their number.
class GDPRManagerTest : public AnalyticsTest {
protected:
    void SetUp() override {
        AnalyticsTest::SetUp();
        manager = std::make_unique<Production::GDPRManager>();
        manager->OnConsentDialogLoaded().Attach([this] { events.push_back("loaded"); });
        manager->OnConsentDialogShown().Attach([this] { events.push_back("shown"); });
        manager->OnConsentDialogFailed().Attach(
            [this](std::string reason) { events.push_back("failed:" + reason); });
        manager->OnConsentStatusChanged().Attach([this](Consent::Status o, Consent::Status n, bool can) {
            // The form is old status, new status, then whether collection is allowed. For example,
            // status:0>1:cannot is the change to Denied after the dialog is refused.
            events.push_back("status:" + std::to_string(int(o)) + ">" + std::to_string(int(n)) +
                             (can ? ":can" : ":cannot"));
        });
    }
    void TearDown() override {
        // The handlers push into events, which is declared after manager and so would be destroyed
        // before it. Resetting here ends the manager while the list still exists.
        manager.reset();
        AnalyticsTest::TearDown();
    }
    // A consent dialog loads in half a second of the SDK's time.
    void UntilAnswered() { Seconds(1.0); }
    std::unique_ptr<Production::GDPRManager> manager;
    std::vector<std::string> events;
};

} // namespace

TEST_F(GDPRManagerTest, TheSavedFlagReadsTrueUnlessItHoldsZero) {
    struct Case {
        const char* Name;
        std::optional<int> Saved;
        bool Flag;
    } cases[] = {
        {"absent", std::nullopt, true}, {"0", 0, false}, {"1", 1, true}, {"7", 7, true}, {"-1", -1, true}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Deleting first makes the absent case real and keeps the value of the case before from
        // being read again.
        engine::Store::DeleteKey("QG_GDPR_CONSENT");
        if (c.Saved) engine::Store::SetInt("QG_GDPR_CONSENT", *c.Saved);
        // Both classes are asked, because they share one key and have to agree on what it means:
        // any stored number other than 0 reads as true.
        EXPECT_EQ(Production::GDPRManager::QG_GDPR_CONSENT(), c.Flag);
        EXPECT_EQ(Development::GDPRManager::QG_GDPR_CONSENT(), c.Flag);
    }
    Production::GDPRManager::SetQG_GDPR_CONSENT(false);
    // The fallback of -5 is neither 0 nor 1, so a key that was not written cannot pass for a saved
    // flag.
    EXPECT_EQ(engine::Store::GetInt("QG_GDPR_CONSENT", -5), 0);
    Development::GDPRManager::SetQG_GDPR_CONSENT(true);
    EXPECT_EQ(engine::Store::GetInt("QG_GDPR_CONSENT", -5), 1);
}

TEST_F(GDPRManagerTest, ADialogAskedForBeforeItLoadedShowsOnceTheLoadCompletes) {
    Net::SetGdprApplicable(true);
    Net::SetConsentDialogAnswer(ConsentStatus::Denied);
    manager->ShowConsentDialog();
    EXPECT_EQ(Net::ConsentDialogLoadCount(), 1);
    // The request has started a load but nothing is raised yet, since the SDK's time has not
    // moved.
    EXPECT_TRUE(events.empty());
    UntilAnswered();
    // The waiting request turns the finished load into a show without a second call. The answer
    // set above then arrives as the status change, last in the list.
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "shown", "status:0>1:cannot"}));
    EXPECT_EQ(manager->GetCurrentConsentStatus(), Consent::Status::Denied);
    EXPECT_FALSE(manager->CanCollectPersonalInfo());
}

TEST_F(GDPRManagerTest, ASecondRequestBeforeTheLoadLoadsAgainAndOneShowFollows) {
    manager->ShowConsentDialog();
    manager->ShowConsentDialog();
    EXPECT_EQ(Net::ConsentDialogLoadCount(), 2);
    UntilAnswered();
    // Both loads finish and are announced, but the waiting request is used up by one show, so the
    // player does not see the dialog twice.
    EXPECT_EQ(Net::ConsentDialogShowCount(), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "loaded"), 2);
}

TEST_F(GDPRManagerTest, AFailedLoadIsPassedOnAndTheRequestWaitsForALaterLoad) {
    Net::SetConsentDialogLoadFailure("no fill");
    manager->ShowConsentDialog();
    UntilAnswered();
    EXPECT_EQ(events, std::vector<std::string>{"failed:no fill"});
    EXPECT_EQ(Net::ConsentDialogShowCount(), 0);
    Net::SetConsentDialogLoadFailure("");
    // This call asks for a load, not for a show. The show counted below comes from the first
    // request, which outlived the failed load.
    manager->LoadConsentDialog();
    UntilAnswered();
    EXPECT_EQ(Net::ConsentDialogShowCount(), 1);
}

TEST_F(GDPRManagerTest, GrantAndRevokeSetTheFlagThenTellTheSdk) {
    // The saved flag and the SDK's status are separate records, so both are checked after each
    // call; updating one without the other would leave them in conflict.
    manager->RevokeConsent();
    EXPECT_FALSE(Production::GDPRManager::QG_GDPR_CONSENT());
    EXPECT_EQ(manager->GetCurrentConsentStatus(), Consent::Status::Denied);
    manager->GrantConsent();
    EXPECT_TRUE(Production::GDPRManager::QG_GDPR_CONSENT());
    EXPECT_EQ(manager->GetCurrentConsentStatus(), Consent::Status::Consented);
}

TEST_F(GDPRManagerTest, TheDevelopmentTwinAnswersWithoutADialog) {
    Development::GDPRManager dev;
    EXPECT_EQ(dev.IsGdprApplicable(), std::optional<bool>(true));
    // The twin says that the rules apply and yet wants no dialog, because it already reports
    // consent as given.
    EXPECT_FALSE(dev.ShouldShowConsentDialog());
    EXPECT_TRUE(dev.IsConsentDialogReady());
    EXPECT_TRUE(dev.CanCollectPersonalInfo());
    EXPECT_EQ(dev.GetCurrentConsentStatus(), Consent::Status::Consented);
    bool raised = false;
    dev.OnConsentStatusChanged().Attach([&](Consent::Status, Consent::Status, bool) { raised = true; });
    dev.ShowConsentDialog();
    // Revoking has no visible effect on the twin: no status event is raised and the saved flag
    // still reads true. A refusal has to be tried out on the production class.
    dev.RevokeConsent();
    EXPECT_FALSE(raised);
    EXPECT_TRUE(Production::GDPRManager::QG_GDPR_CONSENT());
}

TEST_F(GDPRManagerTest, TheDesktopSdkAsksForNoDialogAndAllowsCollection) {
    // Nothing is set on the simulated network here, so this is the state a new fixture gives.
    // Collection is allowed although the status is Unknown, because the rules do not apply.
    EXPECT_EQ(manager->IsGdprApplicable(), std::optional<bool>(false));
    EXPECT_FALSE(manager->ShouldShowConsentDialog());
    EXPECT_TRUE(manager->CanCollectPersonalInfo());
    EXPECT_EQ(manager->GetCurrentConsentStatus(), Consent::Status::Unknown);
}

// The ad layer and the consent service read one state: the SDK's.
TEST_F(GDPRManagerTest, TheServiceAndTheMediationSdkShareOneConsentState) {
    Net::SetGdprApplicable(true);
    EXPECT_TRUE(manager->ShouldShowConsentDialog());
    manager->RevokeConsent();
    EXPECT_EQ(heist::sdk::mediation::MoPub::CurrentConsentStatus(), ConsentStatus::Denied);
    EXPECT_FALSE(heist::sdk::mediation::MoPub::CanCollectPersonalInfo());
    // This change comes from the SDK's side and bypasses the manager, whose getters and event must
    // follow it. A status cached in the manager would still say Denied.
    Net::ReportConsentStatus(ConsentStatus::PotentialWhitelist, true);
    EXPECT_EQ(manager->GetCurrentConsentStatus(), Consent::Status::PotentialWhitelist);
    EXPECT_TRUE(manager->CanCollectPersonalInfo());
    // From 1, Denied, to 3, PotentialWhitelist, with collection now allowed.
    EXPECT_EQ(events.back(), "status:1>3:can");
}
