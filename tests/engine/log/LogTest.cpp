/*
 * Checks how messages are formatted and how LogCapture collects them.
 */
#include "engine/log/Log.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(Log, LoneTextIsNeverParsedAsAFormat) {
    LogCapture capture;
    Log::Info("brace {0} stays");
    Log::Error("{0} and {1}", "a", 2);
    // There is no argument 5. The failure becomes the text of the record and does not escape from
    // the log call.
    Log::Warning("{5}", 1);
    auto r = capture.Records();
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].Text, "brace {0} stays");
    EXPECT_EQ(r[1].Text, "a and 2");
    EXPECT_EQ(r[1].Level, LogLevel::Error);
    EXPECT_NE(r[2].Text.find("format error"), std::string::npos);
}

TEST(Log, CaptureRecordsContextAndNests) {
    LogCapture outer;
    {
        LogCapture inner;
        Log::Info(LogContext{"Thief"}, "walks {0}", 3);
        EXPECT_TRUE(inner.Contains("walks 3", LogLevel::Info));
        EXPECT_EQ(inner.Records()[0].Context, "Thief");
    }
    // The inner capture took the record for itself; once it is destroyed, the outer one receives
    // again.
    EXPECT_FALSE(outer.Contains("walks"));
    Log::Debug("after");
    EXPECT_EQ(outer.Count("after"), 1);
}
