/*
 * Gives mediation tests a network with known delays and turns the SDK's callbacks into short texts
 * they can compare. SetUp resets the engine, installs the network with its schedule and then
 * attaches the handlers; from there each callback passes through Add into Events, and Log reduces
 * those entries to their texts. On pairs every attachment with a stored detach call, which
 * TearDown runs before it resets the network and the engine.
 */
#pragma once
// The simulated network on a fresh engine and stepped clock, with a log of
// every SDK event in the order it was raised, tagged with its frame.
#include "engine/routines/Routines.h"
#include "engine/time/Engine.h"
#include "engine/time/Time.h"
#include "sdks/mediation/MoPub.h"
#include "sdks/mediation/MoPubManager.h"
#include "sdks/mediation/SimulatedNetwork.h"
#include "tests/support/EngineTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace heist::testing {

class MediationTest : public EngineTest {
protected:
    using MoPub = sdk::mediation::MoPub;
    using M = sdk::mediation::MoPubManager;
    using Net = sdk::mediation::SimulatedNetwork;

    struct Heard {
        std::string What; // "loaded int-1", "reward rew-1 coins 10", ...
        int Frame;
        float Time;
    };

    void SetUp() override {
        EngineTest::SetUp();
        engine::Routines::Install();
        Net::Reset();
        Net::Install();
        sdk::mediation::NetworkSchedule s;
        // At the fixture's default step of 1/64 second, 0.25 s is 16 frames and the 0.5 s load is
        // 32, both exact in binary, so timing checks gather no rounding error.
        s.InitializeSeconds = 0.25f;
        s.LoadSeconds = 0.5f;
        s.RewardedSeconds = 5;
        s.InterstitialSeconds = 3;
        s.CloseSeconds = 2;
        s.BannerRefreshSeconds = 30;
        Net::SetSchedule(s);
        // Attached last, so nothing raised by the steps above enters the log.
        Listen();
    }
    void TearDown() override {
        // The events are static and outlive this fixture, while the handlers capture this; one
        // left attached would write into a destroyed object.
        for (auto& detach : _detach)
            detach();
        _detach.clear();
        Net::Reset();
        EngineTest::TearDown();
    }

    std::vector<std::string> Log() const {
        std::vector<std::string> out;
        for (const Heard& h : Events)
            out.push_back(h.What);
        return out;
    }

    std::vector<Heard> Events;
    std::vector<sdk::mediation::ImpressionData> Impressions;

private:
    template <class E, class F> void On(E& event, F fn) {
        auto s = event.Attach(fn);
        // Captures the event by reference, which stays valid after On returns because the events
        // passed in are static members.
        _detach.push_back([&event, s] { event.Detach(s); });
    }
    void Add(std::string what) {
        Events.push_back({std::move(what), engine::Time::FrameCount(), engine::Time::UnscaledTime()});
    }
    void Listen() {
        using Id = std::string;
        On(M::OnSdkInitializedEvent, [this](Id id) { Add("initialized " + id); });
        // The height is cut to a whole number, so 50.0 reads as "50".
        On(M::OnAdLoadedEvent,
           [this](Id id, float h) { Add("banner loaded " + id + " " + std::to_string(int(h))); });
        On(M::OnAdFailedEvent, [this](Id id, std::string) { Add("banner failed " + id); });
        // Interstitial and rewarded handlers share wording such as "loaded" and "shown", so only
        // the unit id tells the two formats apart in the log.
        On(M::OnInterstitialLoadedEvent, [this](Id id) { Add("loaded " + id); });
        On(M::OnInterstitialFailedEvent, [this](Id id, std::string e) { Add("failed " + id + ": " + e); });
        On(M::OnInterstitialShownEvent, [this](Id id) { Add("shown " + id); });
        On(M::OnInterstitialDismissedEvent, [this](Id id) { Add("dismissed " + id); });
        On(M::OnInterstitialExpiredEvent, [this](Id id) { Add("expired " + id); });
        On(M::OnRewardedVideoLoadedEvent, [this](Id id) { Add("loaded " + id); });
        On(M::OnRewardedVideoFailedEvent, [this](Id id, std::string e) { Add("failed " + id + ": " + e); });
        On(M::OnRewardedVideoExpiredEvent, [this](Id id) { Add("expired " + id); });
        On(M::OnRewardedVideoShownEvent, [this](Id id) { Add("shown " + id); });
        On(M::OnRewardedVideoFailedToPlayEvent, [this](Id id, std::string) { Add("failed to play " + id); });
        On(M::OnRewardedVideoReceivedRewardEvent, [this](Id id, std::string label, float amount) {
            Add("reward " + id + " " + label + " " + std::to_string(int(amount)));
        });
        On(M::OnRewardedVideoClosedEvent, [this](Id id) { Add("closed " + id); });
        On(M::OnImpressionTrackedEvent, [this](Id id, sdk::mediation::ImpressionData d) {
            // Stored together with its log entry, so the nth "impression" text belongs to
            // Impressions[n - 1].
            Impressions.push_back(d);
            Add("impression " + id);
        });
        On(M::OnAdapterResponseTimeEvent, [this](Id id, float) { Add("response time " + id); });
    }
    std::vector<std::function<void()>> _detach;
};

} // namespace heist::testing
