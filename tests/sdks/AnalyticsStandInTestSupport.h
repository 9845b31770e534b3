/*
 * Resets the state that analytics tests share, before and after each one. SetUp resets once the
 * engine is up, and TearDown resets before the engine goes down, so no recorded call passes from
 * one test to the next. Tests then read what a service logged through Calls and Detail.
 */
#pragma once
// A clean engine, an empty in-memory event log and fresh stand-ins for each test.
#include "engine/sync/MainThreadQueue.h"
#include "sdks/attribution/Tracker.h"
#include "sdks/eventlog/EventLog.h"
#include "sdks/facebook/FB.h"
#include "sdks/firebase_analytics/FirebaseAnalytics.h"
#include "sdks/gameanalytics/GameAnalytics.h"
#include "tests/support/EngineTest.h"

namespace heist::testing {

class StandInTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Fresh();
    }
    void TearDown() override {
        Fresh();
        EngineTest::TearDown();
    }
    static void Fresh() {
        // Emptied first, so that no waiting callback can write to the newly opened log.
        engine::MainThreadQueue::Clear();
        sdks::EventLog::OpenMemory();
        sdks::attribution::Tracker::Reset();
        sdks::facebook::FB::Reset();
        sdks::firebase_analytics::FirebaseAnalytics::Reset();
        sdks::gameanalytics::GameAnalytics::Reset();
    }
    static std::vector<sdks::EventLogEntry> Calls(std::string_view service) {
        return sdks::EventLog::EntriesOf(service);
    }
    static const sdks::EventLogValue* Detail(const sdks::EventLogEntry& e, std::string_view key) {
        return e.Detail(key);
    }
};

} // namespace heist::testing
