// The wrapper's set-up: the mediated networks from their ids and keys, one
// SDK initialisation per run, and the set-up of ad units.
#include "tests/ads/AdTestSupport.h"

#include "engine/log/Log.h"

namespace heist::testing {
namespace {

using sdk::mediation::MediatedNetwork;
using Tesselark::Quillgate::AdditionalNetworkConfig;

// Sets up the wrapper in several ways and checks what reached the SDK through Net, which keeps the
// last configuration, the initialise count and the requests per ad unit. The network tests go
// through NetworksFor, which builds a new wrapper from a config, and Describe, which turns an
// entry into one comparable string. The other tests drive the wrapper directly, either by hand to
// examine the initialisation itself or through StartWrapper when they need it running. The counts
// are compared with exact numbers, so each test relies on the fixture starting them from zero.
class WrapperSetUp : public AdLayerTest {
protected:
    // Replaces any earlier wrapper and leaves the new one in W, so a test can go on calling it.
    // The list comes back empty if no configuration reached the SDK, so callers check its size
    // before indexing.
    std::vector<MediatedNetwork> NetworksFor(const AdditionalNetworkConfig& config) {
        W = std::make_shared<Wrapper>();
        // The config has to be in place before Initialize, because the networks are read back from
        // the configuration which that call hands over.
        W->SetAdditionalNetworkConfig(std::make_shared<AdditionalNetworkConfig>(config));
        W->Initialize(Runner, std::string(IntId), true);
        EXPECT_TRUE(Net::LastConfiguration());
        // EXPECT_TRUE above records a failure but does not stop, so the null case still needs its
        // own branch here.
        return Net::LastConfiguration() ? Net::LastConfiguration()->MediatedNetworks
                                        : std::vector<MediatedNetwork>{};
    }
    // Predefined entries are shown by name and the others by adapter class, each followed by its
    // settings as " key=value". An InMobi id of "m" gives
    // "com.mopub.mobileads.InMobiAdapterConfiguration accountid=m". Settings appear in the
    // container's iteration order, which matters for entries with two keys.
    static std::string Describe(const MediatedNetwork& n) {
        std::string out = n.IsPredefined() ? n.Name : n.AdapterConfigurationClassName;
        for (auto& [k, v] : n.NetworkConfiguration)
            out += " " + k + "=" + v;
        return out;
    }
};

TEST_F(WrapperSetUp, EachNetworkIsListedByItsOwnIdsAlone) {
    struct Row {
        const char* Name;
        std::function<void(AdditionalNetworkConfig&)> Set;
        std::vector<std::string> Expected; // after AdMob
    };
    const Row rows[] = {
        {"nothing configured", [](AdditionalNetworkConfig&) {}, {}},
        {"ironSource",
         [](AdditionalNetworkConfig& c) { c.IronSourceAppKeyAndroid = "k"; },
         {"IronSource applicationKey=k"}},
        {"Pangle",
         [](AdditionalNetworkConfig& c) { c.PangleAppIdAndroid = "p"; },
         {"com.mopub.mobileads.PangleAdapterConfiguration app_id=p"}},
        {"Mintegral with both",
         [](AdditionalNetworkConfig& c) {
             // Mintegral is listed only when both values are present; the next row sets the id
             // alone and expects no entry.
             c.MintegralAppIdAndroid = "i";
             c.MintegralAppKeyAndroid = "k";
         },
         {"com.mopub.mobileads.MintegralAdapterConfiguration appId=i appKey=k"}},
        {"Mintegral without its key", [](AdditionalNetworkConfig& c) { c.MintegralAppIdAndroid = "i"; }, {}},
        {"Fyber",
         [](AdditionalNetworkConfig& c) { c.FyberAppIdAndroid = "f"; },
         {"com.mopub.mobileads.FyberAdapterConfiguration appID=f"}},
        {"Vungle", [](AdditionalNetworkConfig& c) { c.VungleAppIdAndroid = "v"; }, {"Vungle appId=v"}},
        {"InMobi",
         [](AdditionalNetworkConfig& c) { c.InmobiAppIdAndroid = "m"; },
         {"com.mopub.mobileads.InMobiAdapterConfiguration accountid=m"}},
        {"the game-id video network",
         [](AdditionalNetworkConfig& c) { c.VideoNetworkGameIdAndroid = "g"; },
         {std::string(MediatedNetwork::VideoNetworkAdapterConfigurationClassName) + " gameId=g"}},
        {"Tapjoy", [](AdditionalNetworkConfig& c) { c.TapjoySDKKeyAndroid = "t"; }, {"Tapjoy sdkKey=t"}},
        {"iOS and AdMob ids are not read",
         [](AdditionalNetworkConfig& c) {
             // None of these three may add an entry. The comparison starts after the first
             // network, so the settings inside the AdMob entry are not examined here.
             c.PangleAppIdIOS = "x";
             c.AdMobAppIdAndroid = "y";
             c.AmazonAPIKeyAndroid = "z";
         },
         {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        // GoogleTest resets the fixture only around the whole test, so each row does it by hand.
        // The framework's own final TearDown then pairs with the last SetUp.
        TearDown();
        SetUp();
        AdditionalNetworkConfig config;
        row.Set(config);
        auto networks = NetworksFor(config);
        ASSERT_FALSE(networks.empty());
        // AdMob leads the list in every row, even when nothing is configured.
        EXPECT_EQ(networks[0].Name, "AdMob");
        std::vector<std::string> rest;
        for (size_t i = 1; i < networks.size(); ++i)
            rest.push_back(Describe(networks[i]));
        EXPECT_EQ(rest, row.Expected);
    }
}

// Describe prints only the name of a predefined entry, so the table above would not notice a
// missing adapter class. This test reads both properties directly.
TEST_F(WrapperSetUp, TheVungleEntryIsThePredefinedOneWithItsAdapterClassSet) {
    AdditionalNetworkConfig config;
    config.VungleAppIdAndroid = "v";
    auto networks = NetworksFor(config);
    ASSERT_EQ(networks.size(), 2u);
    EXPECT_TRUE(networks[1].IsPredefined());
    EXPECT_EQ(networks[1].AdapterConfigurationClassName, "com.mopub.mobileads.VungleAdapterConfiguration");
}

// NetworksFor makes the first Initialize call and the test makes a second on the same wrapper.
// Both must reach these two networks, unlike the mediation SDK, which is initialised once per run.
TEST_F(WrapperSetUp, EveryInitialiseStartsAudienceNetworkAndDemandOnlyIronSource) {
    AdditionalNetworkConfig config;
    config.IronSourceAppKeyAndroid = "key";
    NetworksFor(config);
    W->Initialize(Runner, std::string(IntId), true);
    EXPECT_EQ(sdk::audience_network::AudienceNetworkAds::InitializeCount(), 2);
    const auto& inits = sdk::ironsource::IronSource::Agent().DemandOnlyInits();
    ASSERT_EQ(inits.size(), 2u);
    EXPECT_EQ(inits[0].AppKey, "key");
    // Vectors compare in order, so interstitial has to come before rewarded video.
    EXPECT_EQ(inits[0].AdUnits,
              (std::vector<std::string>{sdk::ironsource::IronSourceAdUnits::INTERSTITIAL,
                                        sdk::ironsource::IronSourceAdUnits::REWARDED_VIDEO}));
}

TEST_F(WrapperSetUp, TheSdkIsInitialisedOnceAndALaterCallOnlyWarns) {
    W = std::make_shared<Wrapper>();
    W->Initialize(Runner, std::string(IntId), true);
    W->Initialize(Runner, std::string(RewId), false); // before the report: parked
    EXPECT_EQ(Net::InitializeCount(), 1);
    // The second call passed RewId, so finding IntId here shows that it did not replace the first
    // configuration.
    EXPECT_EQ(Net::LastConfiguration()->AdUnitId, IntId);
    EXPECT_EQ(Net::LastConfiguration()->LogLevel, sdk::mediation::LogLevel::None);
    EXPECT_TRUE(Net::LastConfiguration()->AllowLegitimateInterest);
    EXPECT_EQ(Net::LocationSupport(), false);
    // Capture starts after both Initialize calls, so the one warning counted below must have been
    // logged later, while the SDK was coming up or in the frame after.
    engine::LogCapture log;
    int reported = 0;
    // Attached before the SDK is up, otherwise the report could be missed. Two calls were made,
    // but a single report with the first call's id is expected.
    W->OnMoPubSdkInitializedEvent.Attach([&](std::string id) {
        ++reported;
        EXPECT_EQ(id, IntId);
    });
    UntilSdkUp();
    Frame();
    EXPECT_EQ(reported, 1);
    EXPECT_EQ(Net::InitializeCount(), 1);
    EXPECT_EQ(log.Count("Mopub already initialized"), 1);
}

TEST_F(WrapperSetUp, WithoutAnAdUnitTheSdkIsNotInitialised) {
    W = std::make_shared<Wrapper>();
    engine::LogCapture log;
    W->Initialize(Runner, std::nullopt, true);
    // Gives a delayed initialisation time to show itself before the count is checked.
    Seconds(1);
    EXPECT_EQ(Net::InitializeCount(), 0);
    EXPECT_TRUE(log.Contains("AnyAdUnitId is null", engine::LogLevel::Warning));
}

// A rich media id gets a rewarded record and is requested through the rewarded call. RewId is
// passed along with it to check that its record is there with no request under way.
TEST_F(WrapperSetUp, RichMediaUnitsAreRewardedUnits) {
    StartWrapper();
    W->SetupRichMedia({RewId, "rich-1"});
    ASSERT_NE(W->RewardedRecord("rich-1"), nullptr);
    EXPECT_EQ(W->RewardedRecord(RewId)->requestStatus, Tesselark::Quillgate::AdRequestStatus::NONE);
    W->RequestRewardedVideo("rich-1");
    EXPECT_EQ(Net::RequestsFor("rich-1").size(), 1u);
    EXPECT_EQ(Net::RequestsFor("rich-1")[0].Format, sdk::mediation::AdFormat::Rewarded);
}

// Covers the conversion between the two Reward types in both directions: the SDK's coins come out
// as the wrapper's type, and the wrapper's gems arrive as the SDK's.
TEST_F(WrapperSetUp, TheRewardsAreTheSdksAndASelectionReachesIt) {
    StartWrapper();
    auto rewards = W->GetAvailableRewards(RewId);
    ASSERT_FALSE(rewards.empty());
    EXPECT_EQ(rewards[0], (Tesselark::Quillgate::Reward{"coins", 10}));
    W->SelectReward(RewId, {"gems", 2});
    EXPECT_EQ(Net::SelectedReward(RewId), (sdk::mediation::Reward{"gems", 2}));
}

} // namespace
} // namespace heist::testing
