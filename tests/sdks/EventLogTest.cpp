// The event log: JSON lines that read back, runs that keep the one before,
// frame-end flushing and the readable print of the last run.
#include "sdks/eventlog/EventLog.h"

#include "tests/support/EngineTest.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

using heist::sdks::EventLog;
using heist::sdks::EventLogEntry;
using heist::sdks::EventLogValue;
namespace fs = std::filesystem;

namespace {

using heist::testing::TempDir;

// Reads in binary so that line ends arrive unchanged. A file that cannot be opened gives an empty
// string.
std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The number is stored as parameter "n", so a test can tell entries of the same name apart.
EventLogEntry Entry(std::string name, int64_t n = 0) {
    return EventLogEntry{"Test", "Call", std::move(name), {{"n", n}}, {}};
}

class EventLogTest : public heist::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        EventLog::OpenMemory();
    }
    // The log is static, so a test that opened a file must not leave it open for the next one. The
    // engine goes down last, in the reverse order of SetUp.
    void TearDown() override {
        EventLog::OpenMemory();
        EngineTest::TearDown();
    }
};

} // namespace

TEST_F(EventLogTest, EveryValueKindReadsBackFromItsLine) {
    struct Case {
        const char* Name;
        EventLogValue Value;
    } cases[] = {
        {"null", std::monostate{}},
        {"true", true},
        {"false", false},
        {"zero", int64_t(0)},
        {"int64 max", std::numeric_limits<int64_t>::max()},
        {"int64 min", std::numeric_limits<int64_t>::min()},
        {"a whole double stays a double", 3.0},
        {"a tenth", 0.1},
        {"a small double", 1e-300},
        {"text with quotes and a line feed", std::string("say \"hi\"\nbye")},
        {"non-ASCII text", std::string("G\xC3\xBC\xC3\xA7l\xC3\xBC")},
        {"empty text", std::string()},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // The value goes into both the parameters and the details, so one round trip covers both
        // maps.
        EventLogEntry e{"Svc", "Call", "Name", {{"v", c.Value}}, {{"d", c.Value}}};
        std::string line = EventLog::ToJsonLine(e);
        // The file holds one entry per line, so a line feed inside a text has to be escaped.
        EXPECT_EQ(line.find('\n'), std::string::npos);
        std::string error;
        auto back = EventLog::FromJsonLine(line, &error);
        ASSERT_TRUE(back) << error;
        // Compares the kind as well as the value: 3.0 must come back as a double and not as the
        // integer 3.
        EXPECT_EQ(*back, e);
    }
}

TEST_F(EventLogTest, InfinitiesAreWrittenAsTextSoTheLineStillReads) {
    // JSON has no number for infinity. The value comes back as text, so unlike the kinds in the
    // test above it does not keep its type.
    EventLogEntry e{"Svc", "Call", "", {{"v", std::numeric_limits<double>::infinity()}}, {}};
    auto back = EventLog::FromJsonLine(EventLog::ToJsonLine(e));
    ASSERT_TRUE(back);
    EXPECT_EQ(std::get<std::string>(*back->Parameter("v")), "Infinity");
}

TEST_F(EventLogTest, LinesThatAreNotEntriesAreRefusedWithAReason) {
    // Service and call must both be there as text, and the service must not be empty. Values must
    // be plain, so lists and objects are refused. The number in the last line is 2^64 - 1, valid
    // JSON but above the int64 limit of 2^63 - 1.
    const char* lines[] = {
        "",
        "not json",
        "[1,2]",
        "{}",
        R"({"service":"A"})",
        R"({"service":"","call":"B"})",
        R"({"service":"A","call":7})",
        R"({"service":"A","call":"B","name":5})",
        R"({"service":"A","call":"B","params":[1]})",
        R"({"service":"A","call":"B","params":{"x":[1]}})",
        R"({"service":"A","call":"B","details":{"x":{"y":1}}})",
        R"({"service":"A","call":"B","params":{"x":18446744073709551615}})",
    };
    for (const char* line : lines) {
        SCOPED_TRACE(line);
        std::string error;
        EXPECT_FALSE(EventLog::FromJsonLine(line, &error));
        EXPECT_FALSE(error.empty());
    }
}

TEST_F(EventLogTest, MemoryKeepsTheLatestEntriesAndCountsThemAll) {
    const int extra = 5;
    // Appends n from 0 to MemoryCapacity + 4. The oldest five, 0 to 4, are dropped, so the first
    // entry left holds n = 5, which equals `extra`.
    for (int i = 0; i < int(EventLog::MemoryCapacity) + extra; ++i)
        EventLog::Append(Entry("e", i));
    ASSERT_EQ(EventLog::Entries().size(), EventLog::MemoryCapacity);
    EXPECT_EQ(std::get<int64_t>(*EventLog::Entries().front().Parameter("n")), extra);
    // Count includes the dropped entries, while Entries holds only those still in memory. Clear
    // sets both back to nothing.
    EXPECT_EQ(EventLog::Count(), int64_t(EventLog::MemoryCapacity) + extra);
    EventLog::Clear();
    EXPECT_TRUE(EventLog::Entries().empty());
    EXPECT_EQ(EventLog::Count(), 0);
}

TEST_F(EventLogTest, ARunWritesItsFileInCallOrderAndKeepsTheRunBefore) {
    TempDir dir;
    ASSERT_TRUE(EventLog::OpenFile(dir.Path()));
    EventLog::Append(Entry("first"));
    EventLog::Append(Entry("second"));
    // Closing writes out the buffered lines, so the file is complete before it is read.
    EventLog::Close();
    auto first = EventLog::ReadFile(dir.Path() / EventLog::FileName);
    ASSERT_TRUE(first.Found);
    ASSERT_EQ(first.Entries.size(), 2u);
    EXPECT_EQ(first.Entries[0].Name, "first");
    EXPECT_EQ(first.Entries[1].Name, "second");

    // Opening the same folder again moves the finished run to PreviousFileName and starts an empty
    // file. Without that step "third" would replace or follow the first run.
    ASSERT_TRUE(EventLog::OpenFile(dir.Path()));
    EventLog::Append(Entry("third"));
    EventLog::Close();
    auto previous = EventLog::ReadFile(dir.Path() / EventLog::PreviousFileName);
    auto last = EventLog::ReadFile(dir.Path() / EventLog::FileName);
    EXPECT_EQ(previous.Entries, first.Entries);
    ASSERT_EQ(last.Entries.size(), 1u);
    EXPECT_EQ(last.Entries[0].Name, "third");
}

TEST_F(EventLogTest, BufferedLinesReachTheFileAtTheEndOfTheFrame) {
    TempDir dir;
    ASSERT_TRUE(EventLog::OpenFile(dir.Path()));
    EventLog::Append(Entry("buffered"));
    // The log stays open across the check, so it is the end of the frame and not Close that puts
    // the line on disk.
    Frame();
    EXPECT_NE(ReadAll(dir.Path() / EventLog::FileName).find("buffered"), std::string::npos);
    EventLog::Close();
}

TEST_F(EventLogTest, AFolderThatCannotBeWrittenLeavesTheLogInMemory) {
    TempDir dir;
    // A regular file stands where a folder is needed, so "sub" cannot be created below it. This
    // fails whatever rights the user running the test has.
    fs::path blocker = dir.Path() / "file";
    std::ofstream(blocker) << "x";
    EXPECT_FALSE(EventLog::OpenFile(blocker / "sub"));
    EXPECT_FALSE(EventLog::IsFileOpen());
    // Appending still works after the failed open; the entry goes to memory only.
    EventLog::Append(Entry("kept"));
    EXPECT_EQ(EventLog::Entries().size(), 1u);
}

TEST_F(EventLogTest, PrintLastRunNumbersTheEntriesAndNamesBadLines) {
    TempDir dir;
    {
        // The inner block closes the stream, so all three lines are on disk before PrintLastRun
        // reads them.
        std::ofstream f(dir.Path() / EventLog::FileName);
        f << EventLog::ToJsonLine({"FirebaseAnalytics",
                                   "LogEvent",
                                   "GD_LevelComplete",
                                   {{"LevelNumber", std::string("3")}},
                                   {}})
          << "\n"
          << "garbage\n"
          << EventLog::ToJsonLine(
                 {"GameAnalytics", "NewDesignEvent", "GD_LevelComplete", {}, {{"submitted", false}}})
          << "\n";
    }
    std::ostringstream out, err;
    EXPECT_EQ(EventLog::PrintLastRun(dir.Path(), out, err), 2);
    // The numbers count readable entries, so the third line of the file is printed as 2, while the
    // error below names the bad line by its place in the file. Parameters stand in braces and
    // details in square brackets, with quotes around text only.
    EXPECT_EQ(out.str(), "1  FirebaseAnalytics.LogEvent GD_LevelComplete {LevelNumber=\"3\"}\n"
                         "2  GameAnalytics.NewDesignEvent GD_LevelComplete [submitted=false]\n");
    EXPECT_NE(err.str().find("line 2: not JSON"), std::string::npos);
}

TEST_F(EventLogTest, PrintLastRunWithoutALogSaysSoAndFails) {
    TempDir dir;
    std::ostringstream out, err;
    // The folder exists but holds no log. The message goes to the error stream and the normal
    // output stays empty.
    EXPECT_EQ(EventLog::PrintLastRun(dir.Path(), out, err), 1);
    EXPECT_TRUE(out.str().empty());
    EXPECT_NE(err.str().find("no event log"), std::string::npos);
}
