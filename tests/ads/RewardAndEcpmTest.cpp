// The reward record and the per-format ECPM records.
#include "ads/AdvancedBiddingECMPs.h"
#include "ads/Reward.h"
#include "engine/log/Log.h"

#include <gtest/gtest.h>

namespace {

using BIToQGOverFirestore::AdvancedBiddingECMPs;
using Tesselark::Quillgate::Reward;

// Both conditions are needed: a positive amount does not save an empty label, and zero is refused
// just as a negative amount is.
TEST(Reward, IsValidWithALabelAndAPositiveAmount) {
    EXPECT_TRUE((Reward{"coins", 1}).IsValid());
    EXPECT_FALSE((Reward{"", 5}).IsValid());
    EXPECT_FALSE((Reward{"coins", 0}).IsValid());
    EXPECT_FALSE((Reward{"coins", -3}).IsValid());
}

// The quotes are part of the returned text, not just of the literal here.
TEST(Reward, ToStringPutsTheAmountFirstBetweenQuotes) {
    EXPECT_EQ((Reward{"coins", 10}).ToString(), "\"10 coins\"");
}

// The records are static and outlive a test, so they are reset on both sides; otherwise values
// would leak between tests.
class Ecpms : public ::testing::Test {
protected:
    void SetUp() override { AdvancedBiddingECMPs::ResetStaticState(); }
    void TearDown() override { AdvancedBiddingECMPs::ResetStaticState(); }
};

// -1 marks a value not yet known, which keeps it distinct from the 0 that unreadable text
// produces.
TEST_F(Ecpms, EveryRecordStartsUnknown) {
    EXPECT_EQ(AdvancedBiddingECMPs::InterstitialECPMonetisationValues().Facebook, -1);
    EXPECT_EQ(AdvancedBiddingECMPs::RewardedECPMonetisationValues().Facebook, -1);
    EXPECT_EQ(AdvancedBiddingECMPs::BannerECPMonetisationValues().Facebook, -1);
}

// The document holds a price per thousand impressions: 2.5 / 1000 gives 0.0025. Text that is no
// number overwrites that earlier value with 0.
TEST_F(Ecpms, ADocumentGivesThePerImpressionValueAndBadTextGivesZero) {
    AdvancedBiddingECMPs::Document good{{"Facebook", std::string("2.5")}};
    AdvancedBiddingECMPs::OnRewardedResulted(&good);
    EXPECT_FLOAT_EQ(AdvancedBiddingECMPs::RewardedECPMonetisationValues().Facebook, 0.0025f);
    AdvancedBiddingECMPs::Document bad{{"Facebook", std::string("lots")}};
    AdvancedBiddingECMPs::OnRewardedResulted(&bad);
    EXPECT_EQ(AdvancedBiddingECMPs::RewardedECPMonetisationValues().Facebook, 0.0f);
}

// The field may also be a number: 3.0 is stored as 0.003. Neither failing call may touch it,
// unlike unreadable text.
TEST_F(Ecpms, AMissingFieldOrDocumentIsLoggedAndKeepsTheValue) {
    AdvancedBiddingECMPs::Document good{{"Facebook", 3.0}};
    AdvancedBiddingECMPs::OnBannerResulted(&good);
    engine::LogCapture log;
    AdvancedBiddingECMPs::Document empty;
    AdvancedBiddingECMPs::OnBannerResulted(&empty);
    AdvancedBiddingECMPs::OnBannerResulted(nullptr);
    EXPECT_FLOAT_EQ(AdvancedBiddingECMPs::BannerECPMonetisationValues().Facebook, 0.003f);
    EXPECT_TRUE(log.Contains("Field named \"Facebook\" could not be found in Firestore!"));
    EXPECT_TRUE(log.Contains("ECPM Fetching is failed!"));
}

} // namespace
