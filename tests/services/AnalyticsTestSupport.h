#pragma once
// Shared by the analytics, user, tracking and consent tests: a clean engine
// with routines, an in-memory store, a stepped UTC calendar, an empty
// in-memory event log, and fresh SDK services and stand-ins for each test.
// Helpers read the event log by service and bring analytics up the way the
// SDK main object does.
#include "engine/log/Log.h"
#include "engine/routines/Routines.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/Store.h"
#include "engine/sync/MainThreadQueue.h"
#include "engine/text/DateTime.h"
#include "engine/time/Clock.h"
#include "sdks/eventlog/EventLog.h"
#include "sdks/facebook/FB.h"
#include "sdks/firebase/FirebaseApp.h"
#include "sdks/firebase_analytics/FirebaseAnalytics.h"
#include "sdks/gameanalytics/GameAnalytics.h"
#include "sdks/mediation/SimulatedNetwork.h"
#include "services/analytics/AnalyticManager.h"
#include "services/analytics/AnalyticsServices.h"
#include "services/analytics/InGameAnalyticsProvider.h"
#include "services/remote_config/FirebaseManager.h"
#include "tests/support/EngineTest.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace heist::testing {

class AnalyticsTest : public EngineTest {
protected:
    using Entry = sdks::EventLogEntry;
    using Value = sdks::EventLogValue;
    using Parameters = heist::sdk::AnalyticsParameters;

    void SetUp() override {
        EngineTest::SetUp();
        engine::Routines::Install();
        Fresh();
        disk = engine::Store::OpenMemory();
        SetUtc(2026, 3, 10, 12, 0, 0);
    }
    void TearDown() override {
        engine::Routines::StopAll();
        Fresh();
        engine::Store::Shutdown();
        EngineTest::TearDown();
    }

    static void Fresh() {
        engine::MainThreadQueue::Clear();
        sdks::EventLog::OpenMemory();
        Tesselark::Quillgate::AnalyticsServices::ResetStaticState();
        Tesselark::Quillgate::Production::FirebaseManager::ResetStaticState();
        heist::sdk::firebase::FirebaseApp::Reset();
        heist::sdk::mediation::SimulatedNetwork::Reset();
    }

    static void SetUtc(int y, int mo, int d, int h, int mi, int s) {
        engine::DateTime t{y, mo, d, h, mi, s};
        engine::Clock::SetUtcNow(engine::Clock::TimePoint(std::chrono::seconds(t.ToUnixSeconds())));
    }

    static Tesselark::Quillgate::Production::AnalyticManager& Manager() {
        return Tesselark::Quillgate::AnalyticsServices::Analytics();
    }

    // As the SDK main object does: tracing first (no level runs yet), then
    // initialise and enable analytics and let the dependency check and
    // Facebook report.
    static void BringUpAnalytics() {
        AnalyticBindings::InGameAnalyticsProvider::Initialize();
        Manager().Initialize();
        Manager().EnableAnalytics();
        Frames(2);
        ASSERT_TRUE(Manager().IsInitialized());
    }

    // A running level as the tracing sees it; nothing: no level.
    static void SetLevel(std::optional<int> index, std::string tag = "Ab") {
        using P = AnalyticBindings::InGameAnalyticsProvider;
        if (!index) {
            P::SetSessionReader([] { return std::optional<P::LevelSession>(); });
            return;
        }
        P::SetSessionReader([i = *index, tag] {
            return std::optional<P::LevelSession>(P::LevelSession{i, tag});
        });
    }

    static std::vector<Entry> Calls(std::string_view service) { return sdks::EventLog::EntriesOf(service); }
    // The calls of one kind, e.g. Firebase's "LogEvent".
    static std::vector<Entry> Calls(std::string_view service, std::string_view call) {
        std::vector<Entry> out;
        for (auto& e : sdks::EventLog::EntriesOf(service))
            if (e.Call == call) out.push_back(e);
        return out;
    }
    static std::vector<Entry> FirebaseEvents() { return Calls("FirebaseAnalytics", "LogEvent"); }
    static std::vector<Entry> GameAnalyticsEvents() { return Calls("GameAnalytics", "NewDesignEvent"); }
    static std::vector<Entry> FacebookEvents() { return Calls("Facebook", "LogAppEvent"); }
    static std::vector<Entry> UserPropertyCalls() { return Calls("FirebaseAnalytics", "SetUserProperty"); }
    // The last value Firebase was given for a user property; empty when none.
    static std::string SentProperty(std::string_view name) {
        std::string out;
        for (auto& e : UserPropertyCalls())
            if (e.Name == name) out = std::get<std::string>(*e.Detail("value"));
        return out;
    }
    static std::vector<std::string> Names(const std::vector<Entry>& entries) {
        std::vector<std::string> out;
        for (auto& e : entries)
            out.push_back(e.Name);
        return out;
    }
    static Value Text(std::string s) { return Value(std::move(s)); }

    std::shared_ptr<engine::MemoryStore> disk;
};

} // namespace heist::testing
