// The remote-configuration stand-in: what a document may be, where fetched
// and active values live, and how the dependency check answers.
#include "engine/app/Application.h"
#include "engine/log/Log.h"
#include "engine/net/File.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/Store.h"
#include "engine/sync/MainThreadQueue.h"
#include "engine/time/Clock.h"
#include "sdks/Task.h"
#include "sdks/firebase/FirebaseApp.h"
#include "sdks/firebase/RemoteConfig.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <thread>

namespace {

using namespace heist::sdk;
using namespace heist::sdk::firebase;

struct DocCase {
    const char* Name;
    std::string Text;
    bool Ok;
    ConfigDocument Values;
};

class ConfigDocuments : public ::testing::TestWithParam<DocCase> {};

TEST_P(ConfigDocuments, AreReadOrRefusedWhole) {
    std::string error;
    auto doc = ParseConfigDocument(GetParam().Text, &error);
    EXPECT_EQ(doc.has_value(), GetParam().Ok) << error;
    if (doc) {
        EXPECT_EQ(*doc, GetParam().Values);
    } else {
        EXPECT_FALSE(error.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ConfigDocuments,
    ::testing::Values(
        DocCase{"Scalars",
                R"({"s":"x","i":-3,"u":18446744073709551615,"d":0.1,"b":true})",
                true,
                {{"s", "x"}, {"i", "-3"}, {"u", "18446744073709551615"}, {"d", "0.1"}, {"b", "true"}}},
        DocCase{
            "QuotedListInText", R"({"LevelOrder":"\"Aa\",\"Ab\""})", true, {{"LevelOrder", R"("Aa","Ab")"}}},
        DocCase{"Empty", "{}", true, {}}, DocCase{"Truncated", R"({"a":"b)", false, {}},
        DocCase{"Garbage", "<html>down</html>", false, {}}, DocCase{"NotAnObject", R"(["a"])", false, {}},
        DocCase{"NullValue", R"({"a":null})", false, {}},
        DocCase{"ObjectValue", R"({"a":{"b":"c"}})", false, {}},
        DocCase{"TooDeep", std::string(MaxDepth + 1, '[') + std::string(MaxDepth + 1, ']'), false, {}},
        DocCase{"BracketsInTextDoNotCount",
                "{\"a\":\"" + std::string(100, '[') + "\"}",
                true,
                {{"a", std::string(100, '[')}}},
        DocCase{"TooLarge", "{\"a\":\"" + std::string(MaxDocumentBytes, 'x') + "\"}", false, {}},
        DocCase{"EmptyKey", R"({"":"x"})", false, {}}, DocCase{"BadUtf8", "{\"a\":\"\xff\"}", false, {}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(ConfigValues, ReadingsAnswerNothingForTextOfAnotherKind) {
    ConfigValue v{"12", ValueSource::RemoteValue};
    EXPECT_EQ(v.LongValue(), 12);
    EXPECT_EQ(v.DoubleValue(), 12.0);
    EXPECT_EQ(v.BooleanValue(), std::nullopt);
    EXPECT_EQ((ConfigValue{"On"}.BooleanValue()), true);
    EXPECT_EQ((ConfigValue{"0"}.BooleanValue()), false);
    EXPECT_EQ((ConfigValue{"1.5"}.LongValue()), std::nullopt);
    EXPECT_EQ((ConfigValue{"1e999"}.DoubleValue()), std::nullopt);
    EXPECT_EQ((ConfigValue{"9223372036854775808"}.LongValue()), std::nullopt);
}

TEST(RedactedSource, KeepsNoCredentialsOrQuery) {
    EXPECT_EQ(RedactedSource("https://user:secret@cfg.example:8443/v1/rc?key=abc#x"),
              "https://cfg.example:8443/v1/rc");
    EXPECT_EQ(RedactedSource("http://127.0.0.1:9/config"), "http://127.0.0.1:9/config");
    EXPECT_EQ(RedactedSource("/tmp/config.json"), "/tmp/config.json");
}

class RemoteConfigStandIn : public ::testing::Test {
protected:
    void SetUp() override {
        engine::MainThreadQueue::Clear();
        engine::Application::Reset();
        disk = std::make_shared<engine::MemoryStore>();
        engine::Store::OpenMemory(disk);
        RemoteConfig::Reset();
        FirebaseApp::Reset();
        path = ::testing::TempDir() + "/heist-rc-sdk-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".json";
    }
    void TearDown() override {
        engine::File::CancelAll();
        engine::MainThreadQueue::Clear();
        RemoteConfig::Reset();
        std::remove(path.c_str());
        engine::Clock::UseSystemClock();
    }
    void Write(const std::string& text) {
        std::ofstream out(path, std::ios::binary);
        out << text;
    }
    template <class T> static bool Finish(const Task<T>& task) {
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!task.IsCompleted() && std::chrono::steady_clock::now() < end) {
            engine::MainThreadQueue::Drain();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        engine::MainThreadQueue::Drain();
        return task.IsCompleted();
    }

    std::shared_ptr<engine::MemoryStore> disk;
    std::string path;
};

TEST_F(RemoteConfigStandIn, FetchKeepsValuesApartUntilActivatedAndBothSurviveARestart) {
    Write(R"({"ConfigID":"c1","N":"5"})");
    auto& rc = RemoteConfig::DefaultInstance();
    rc.SetSource(path);
    auto fetch = rc.FetchAsync(std::chrono::seconds(0));
    ASSERT_TRUE(Finish(fetch));
    ASSERT_TRUE(fetch.IsCompletedSuccessfully()) << fetch.Error();
    EXPECT_EQ(rc.GetValue("ConfigID").StringValue, "") << "not active before activation";
    EXPECT_EQ(rc.FetchedValues().at("N"), "5");

    // The run ends before activation: the next one still has the fetched set waiting.
    engine::Store::Shutdown();
    engine::Store::OpenMemory(disk);
    RemoteConfig::Reset();
    auto& next = RemoteConfig::DefaultInstance();
    EXPECT_TRUE(next.AllValues().empty());
    auto activation = next.ActivateAsync();
    ASSERT_TRUE(Finish(activation));
    EXPECT_TRUE(activation.Result());
    EXPECT_EQ(next.GetValue("ConfigID").StringValue, "c1");
    EXPECT_EQ(next.GetValue("ConfigID").Source, ValueSource::RemoteValue);

    engine::Store::Shutdown();
    engine::Store::OpenMemory(disk);
    RemoteConfig::Reset();
    EXPECT_EQ(RemoteConfig::DefaultInstance().GetValue("N").StringValue, "5");
    auto again = RemoteConfig::DefaultInstance().ActivateAsync();
    ASSERT_TRUE(Finish(again));
    EXPECT_FALSE(again.Result()) << "nothing new to activate";
}

TEST_F(RemoteConfigStandIn, AFailedFetchKeepsBothSetsAndSaysWhy) {
    Write(R"({"ConfigID":"c1"})");
    auto& rc = RemoteConfig::DefaultInstance();
    rc.SetSource(path);
    ASSERT_TRUE(Finish(rc.FetchAsync(std::chrono::seconds(0))));
    ASSERT_TRUE(Finish(rc.ActivateAsync()));

    Write(R"({"ConfigID":"c2",)");
    engine::LogCapture log;
    auto fetch = rc.FetchAsync(std::chrono::seconds(0));
    ASSERT_TRUE(Finish(fetch));
    EXPECT_TRUE(fetch.IsFaulted());
    EXPECT_EQ(fetch.Error(), "document is not valid JSON");
    EXPECT_EQ(rc.FetchedValues().at("ConfigID"), "c1");
    EXPECT_EQ(rc.GetValue("ConfigID").StringValue, "c1");
    EXPECT_EQ(log.Count("RemoteConfig: fetch from"), 1);

    rc.SetSource(path + ".missing");
    auto missing = rc.FetchAsync(std::chrono::seconds(0));
    ASSERT_TRUE(Finish(missing));
    EXPECT_TRUE(missing.IsFaulted());
}

TEST_F(RemoteConfigStandIn, ACacheAgeSkipsTheSourceWhileTheLastFetchIsYoung) {
    engine::Clock::SetUtcNow(std::chrono::system_clock::time_point(std::chrono::seconds(1'700'000'000)));
    Write(R"({"ConfigID":"c1"})");
    auto& rc = RemoteConfig::DefaultInstance();
    rc.SetSource(path);
    ASSERT_TRUE(Finish(rc.FetchAsync(std::chrono::seconds(0))));
    Write(R"({"ConfigID":"c2"})");
    auto cached = rc.FetchAsync(std::chrono::hours(12));
    ASSERT_TRUE(Finish(cached));
    EXPECT_TRUE(cached.IsCompletedSuccessfully());
    EXPECT_EQ(rc.FetchedValues().at("ConfigID"), "c1");
    ASSERT_TRUE(Finish(rc.FetchAsync(std::chrono::seconds(0))));
    EXPECT_EQ(rc.FetchedValues().at("ConfigID"), "c2") << "zero cache age always asks";
}

TEST_F(RemoteConfigStandIn, UnreadableSavedValuesAreDroppedWithAWarning) {
    engine::Store::SetString(RemoteConfig::ActiveKey, "{broken");
    engine::LogCapture log;
    EXPECT_TRUE(RemoteConfig::DefaultInstance().AllValues().empty());
    EXPECT_EQ(log.Count("are unreadable"), 1);
}

TEST_F(RemoteConfigStandIn, OfflineHttpFetchFailsWithoutAsking) {
    engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
    auto& rc = RemoteConfig::DefaultInstance();
    rc.SetSource("http://127.0.0.1:9/config");
    auto fetch = rc.FetchAsync(std::chrono::seconds(0));
    EXPECT_TRUE(fetch.IsFaulted());
    EXPECT_EQ(fetch.Error(), "the network is not reachable");
}

TEST(Tasks, ContinuationsNeverRunInsideTheCallThatEndsOrAddsThem) {
    engine::MainThreadQueue::Clear();
    Task<int>::Source source;
    int seen = 0;
    source.GetTask().ContinueWithOnMainThread([&](const Task<int>& t) { seen = t.Result(); });
    source.SetResult(4);
    EXPECT_EQ(seen, 0);
    engine::MainThreadQueue::Drain();
    EXPECT_EQ(seen, 4);
    source.SetException("late");
    EXPECT_TRUE(source.GetTask().IsCompletedSuccessfully()) << "a task ends once";

    int late = 0;
    source.GetTask().ContinueWithOnMainThread([&](const Task<int>&) { ++late; });
    EXPECT_EQ(late, 0);
    engine::MainThreadQueue::Drain();
    EXPECT_EQ(late, 1);
}

TEST(DependencyCheck, AnswersNextQueuePhaseOrAsToldOrNever) {
    engine::MainThreadQueue::Clear();
    FirebaseApp::Reset();
    struct Case {
        std::optional<DependencyStatus> Answer;
        bool Ends;
    } cases[] = {{DependencyStatus::Available, true},
                 {DependencyStatus::UnavailableMissing, true},
                 {std::nullopt, false}};
    for (const Case& c : cases) {
        FirebaseApp::SetCheckAnswer(c.Answer);
        std::optional<DependencyStatus> got;
        FirebaseApp::CheckAndFixDependenciesAsync().ContinueWithOnMainThread(
            [&](const Task<DependencyStatus>& t) { got = t.Result(); });
        EXPECT_FALSE(got.has_value());
        engine::MainThreadQueue::Drain();
        EXPECT_EQ(got.has_value(), c.Ends);
        if (c.Ends) {
            EXPECT_EQ(*got, *c.Answer);
        }
    }
    EXPECT_EQ(FirebaseApp::CheckCount(), 3);
    FirebaseApp::Reset();
}

} // namespace
