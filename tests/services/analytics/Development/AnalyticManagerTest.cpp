// The development analytics manager reports only what the production one
// would refuse, and only once initialised.
#include "services/analytics/Development/AnalyticManager.h"

#include "engine/log/Log.h"

#include <gtest/gtest.h>

using Tesselark::Quillgate::AnalyticPlatform;
using DevManager = Tesselark::Quillgate::Development::AnalyticManager;

// Both halves use one manager and one capture, so the counts further down cover the whole test,
// including the sends made before Initialize.
TEST(DevelopmentAnalyticManager, SaysNothingBeforeInitializeAndNamesRefusalsAfter) {
    DevManager m;
    engine::LogCapture capture;
    // The bool and the empty std::monostate have refused types, while the int and the float pass.
    // One send of p therefore logs two refusals.
    heist::sdk::AnalyticsParameters p{{"ok", 1}, {"flag", true}, {"absent", std::monostate{}}, {"f", 0.5f}};
    m.SendEvent("e", {});
    m.SendEvent("e", p);
    EXPECT_TRUE(capture.Records().empty());

    m.Initialize();
    EXPECT_TRUE(m.IsInitialized());
    EXPECT_FALSE(m.IsEnabled()) << "enabling is separate and not needed";
    m.SendEvent("e", {});
    m.SendEvent("e", 1.0f, {});
    // A single platform is enough, so this call adds to neither platform message and both of those
    // counts stay at 1.
    m.SendEvent("e", {AnalyticPlatform::Firebase});
    m.SendEvent("e", p);
    m.SendEvent("e", p, 2.0f);
    EXPECT_EQ(capture.Count(
                  "SendEvent (string label, params AnalyticPlatform[] platforms) - You should have at least "
                  "one AnalyticPlatform"),
              1);
    EXPECT_EQ(capture.Count(
                  "SendEvent (string label, float value, params AnalyticPlatform[] platforms) - You should "
                  "have at least one AnalyticPlatform"),
              1);
    // Without a value the text names no key, so flag and absent share one message, counted 2. With
    // a value the key is appended and they count separately.
    EXPECT_EQ(capture.Count("SendEvent - Parameter type must be string, float, double, int, long"), 2);
    EXPECT_EQ(capture.Count(
                  "SendEvent with Value - Parameter type must be string, float, double, int, long : flag"),
              1);
    EXPECT_EQ(capture.Count(
                  "SendEvent with Value - Parameter type must be string, float, double, int, long : absent"),
              1);
    EXPECT_EQ(p.Size(), 4u) << "nothing is removed";
}
