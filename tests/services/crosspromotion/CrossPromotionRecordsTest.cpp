// The cross-promotion records keep the JSON form peers read: field names as
// keys, in declaration order; reading leaves missing fields empty, ignores
// unknown ones and changes nothing on a bad field.
#include "services/crosspromotion/CrossPromotionActions.h"
#include "services/crosspromotion/CrossPromotionConfig.h"
#include "services/crosspromotion/CrossPromotionJson.h"
#include "services/crosspromotion/CrossPromotionResponses.h"
#include "services/crosspromotion/Development/CrossPromotionManager.h"

#include <gtest/gtest.h>

namespace {

using namespace Tesselark::Quillgate;

// The values go in by position, and many neighbours are strings, so swapping two would still
// compile. The texts all differ, which makes a swap show up in the golden JSON. The timestamp is
// larger than 32 bits can hold, so a narrowed client_ts would show up too.
CrossPromotionActionMeta SampleMeta() {
    return {"u-1",   "android", "ad-9",  "com.heist", 7,    "1.2",        "14",
            "pixel", "wifi",    "0.1.0", 42,          "e1", 1700000000123};
}

TEST(CrossPromotionRecords, WriteTheGoldenJson) {
    const CrossPromotionRequestAction request("request", SampleMeta(),
                                              CrossPromotionActionPlacement("interstitial"));
    // The comparison is on text, so key order, nesting and the form of numbers all count. Moving a
    // field fails here even though a parser would see the same object.
    EXPECT_EQ(
        request.ToJson().dump(),
        R"({"type":"request","meta":{"udid":"u-1","platform":"android","advertising_id":"ad-9",)"
        R"("bundle_id":"com.heist","session_id":7,"sdk_version":"1.2","os_version":"14","device":"pixel",)"
        R"("connection_type":"wifi","app_version":"0.1.0","app_build":42,"engine_version":"e1",)"
        R"("client_ts":1700000000123},"placement":{"placement_type":"interstitial"}})");

    const CrossPromotionClickAction click("click", SampleMeta(),
                                          CrossPromotionActionData("r-5",
                                                                   CrossPromotionActionStrategy("s", "2"),
                                                                   CrossPromotionActionCampaign("c", "3")));
    // Just the data part is compared, as the meta block is already pinned by the request above.
    EXPECT_EQ(click.ToJson()["data"].dump(),
              R"({"req_id":"r-5","strategy":{"id":"s","version":"2"},"campaign":{"id":"c","version":"3"}})");

    const CrossPromotionFillResponse fill(
        "ok", "r-5", CrossPromotionResponseProject("market://x", "com.other"),
        CrossPromotionResponseCampaign("c", "3", "https://img"), CrossPromotionResponseStrategy("s", "2"));
    EXPECT_EQ(
        fill.ToJson().dump(),
        R"({"status":"ok","req_id":"r-5","project":{"store_url":"market://x","bundle_id":"com.other"},)"
        R"("campaign":{"id":"c","version":"3","image_url":"https://img"},"strategy":{"id":"s","version":"2"}})");
    // The code is a string and stays quoted in the JSON; writing it as a number would change the
    // form that peers read.
    EXPECT_EQ(CrossPromotionErrorResponse("error", "r-6", "404", "none").ToJson().dump(),
              R"({"status":"error","req_id":"r-6","code":"404","message":"none"})");
}

TEST(CrossPromotionRecords, RoundTripThroughJsonText) {
    const CrossPromotionClickAction click("click", SampleMeta(),
                                          CrossPromotionActionData("r-5",
                                                                   CrossPromotionActionStrategy("s", "2"),
                                                                   CrossPromotionActionCampaign("c", "3")));
    CrossPromotionClickAction readClick;
    // An empty optional means success; otherwise it holds the error text. The record itself comes
    // back through the second argument.
    EXPECT_EQ(CrossPromotionJson::FromText(click.ToJson().dump(), readClick), std::nullopt);
    // The target started out default-built, so equality shows that the nested strategy and
    // campaign were filled in along with the outer fields.
    EXPECT_EQ(readClick, click);

    const CrossPromotionFillResponse fill(
        "ok", "r-5", CrossPromotionResponseProject("market://x", "com.other"),
        CrossPromotionResponseCampaign("c", "3", "https://img"), CrossPromotionResponseStrategy("s", "2"));
    CrossPromotionFillResponse readFill;
    EXPECT_EQ(CrossPromotionJson::FromText(fill.ToJson().dump(), readFill), std::nullopt);
    EXPECT_EQ(readFill, fill);
}

TEST(CrossPromotionRecords, MissingFieldsStayEmptyAndUnknownOnesAreIgnored) {
    CrossPromotionFillResponse read;
    // Unknown keys appear at the top and inside campaign, and both must be skipped. A null project
    // counts as missing, whereas a value of the wrong type, as in the next test, is an error.
    ASSERT_EQ(CrossPromotionJson::FromText(
                  R"({"status":"ok","extra":[1,2],"campaign":{"id":"c","more":true},"project":null})", read),
              std::nullopt);
    EXPECT_EQ(read.status, "ok");
    EXPECT_EQ(read.req_id, "");
    // A nested object may be partly filled: id is taken from the text and image_url stays empty.
    EXPECT_EQ(read.campaign.id, "c");
    EXPECT_EQ(read.campaign.image_url, "");
    EXPECT_EQ(read.project, CrossPromotionResponseProject());
}

TEST(CrossPromotionRecords, ABadFieldIsAnErrorThatChangesNothing) {
    // An error names the field by its dotted path, such as meta.session_id, unless the text as a
    // whole is wrong. The range cases sit one step outside the limits: 2147483648 is INT32_MAX +
    // 1, -2147483649 is INT32_MIN - 1 and 9223372036854775808 is INT64_MAX + 1.
    struct Case {
        const char* Name;
        const char* Text;
        const char* Error;
    } cases[] = {
        {"not json", "{", "not JSON"},
        {"not an object", "[1]", "expected an object"},
        {"string as number", R"({"type":"r","meta":{"session_id":"7"}})",
         "meta.session_id: expected a 32-bit integer"},
        {"int32 too large", R"({"meta":{"app_build":2147483648}})", "meta.app_build: out of range"},
        {"int32 too small", R"({"meta":{"session_id":-2147483649}})", "meta.session_id: out of range"},
        {"fraction", R"({"meta":{"client_ts":1.5}})", "meta.client_ts: expected a 64-bit integer"},
        {"int64 too large", R"({"meta":{"client_ts":9223372036854775808}})", "meta.client_ts: out of range"},
        {"number as string", R"({"type":3})", "type: expected a string"},
        {"nested not object", R"({"placement":"x"})", "placement: expected an object"},
    };
    for (const Case& c : cases) {
        // The target starts out filled so that a partial write can be seen. In the "string as
        // number" case a valid type "r" comes before the bad session_id; a reader that wrote
        // straight into the target would have replaced "keep" by then.
        CrossPromotionRequestAction target("keep", SampleMeta(), CrossPromotionActionPlacement("p"));
        const CrossPromotionRequestAction before = target;
        EXPECT_EQ(CrossPromotionJson::FromText(c.Text, target), std::optional<std::string>(c.Error))
            << c.Name;
        EXPECT_EQ(target, before) << c.Name;
    }
    CrossPromotionRequestAction edge;
    // The lowest values themselves are still accepted, so the range check must not be off by one
    // at the lower end.
    ASSERT_EQ(CrossPromotionJson::FromText(
                  R"({"meta":{"session_id":-2147483648,"client_ts":-9223372036854775808}})", edge),
              std::nullopt);
    EXPECT_EQ(edge.meta.session_id, INT32_MIN);
    EXPECT_EQ(edge.meta.client_ts, INT64_MIN);
}

TEST(CrossPromotionRecords, SettersReplaceOnlyTheirFields) {
    CrossPromotionActionMeta meta = SampleMeta();
    // The order is session id, connection type, timestamp. With 9 and 5 as the two numbers,
    // swapping them would show in the comparison.
    meta.SetValues(9, "cell", 5);
    CrossPromotionActionMeta expected = SampleMeta();
    expected.session_id = 9;
    expected.connection_type = "cell";
    expected.client_ts = 5;
    // Comparing whole records catches a setter that also touches one of the ten other fields.
    EXPECT_EQ(meta, expected);
    CrossPromotionActionCampaign campaign("a", "1");
    campaign.SetData("b", "2");
    EXPECT_EQ(campaign, CrossPromotionActionCampaign("b", "2"));
}

TEST(CrossPromotionConfig, ShipsWithoutCredentials) {
    const CrossPromotionConfig config = CrossPromotionConfig::Default();
    EXPECT_EQ(config.API_KEY, "");
    EXPECT_EQ(config.API_SECRET, "");
}

TEST(DevelopmentCrossPromotionManager, AnswersNothing) {
    Development::CrossPromotionManager manager;
    // Both handlers raise the same counter, so a final 0 means that neither the loaded nor the
    // failed event came.
    int raised = 0;
    auto loaded =
        manager.OnCrossPromotionLoaded.Attach([&](std::shared_ptr<engine::Texture2D>) { ++raised; });
    auto failed = manager.OnCrossPromotionFailed.Attach([&] { ++raised; });
    manager.Initialize(nullptr, CrossPromotionConfig::Default());
    // The calls follow the order a game would use: initialise, request, open the store page. No
    // step may report a result, not even a failure, so a caller that waits for either event
    // against this manager waits for good.
    manager.RequestAd(1);
    manager.ShowStorePage(1);
    EXPECT_FALSE(manager.IsAdLoaded());
    EXPECT_FALSE(manager.IsAdShowed());
    EXPECT_EQ(manager.GetAdTexture(), nullptr);
    EXPECT_EQ(raised, 0);
    // The handlers hold a reference to raised, which is declared after manager and so is destroyed
    // before it. Detaching first leaves no handler pointing at a dead local.
    manager.OnCrossPromotionLoaded.Detach(loaded);
    manager.OnCrossPromotionFailed.Detach(failed);
}

} // namespace
