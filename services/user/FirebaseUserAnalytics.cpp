/*
 * Turns a growing revenue total into a series of milestone events. The total is snapped to a
 * ladder step, then the steps after the last one sent are walked and sent one by one until the
 * target is passed. The last milestone is held in a static cache and mirrored as text in the
 * store, so the next run goes on from there.
 */
#include "services/user/FirebaseUserAnalytics.h"

#include "engine/log/Log.h"
#include "engine/store/Store.h"
#include "engine/text/Text.h"
#include "services/analytics/AnalyticManager.h"
#include "services/analytics/AnalyticsServices.h"

#include <climits>
#include <cmath>
#include <optional>

namespace Tesselark::Quillgate::QuillgateCommon::AnalyticManager::Classes {
namespace {

// Empty means the store has not been read yet; after that the cached value is used in its place.
std::optional<double>& Cached() {
    static std::optional<double> lastSent;
    return lastSent;
}

// 2.5 gives 2 and 3.5 gives 4: on an exact half the even neighbour is taken.
double RoundHalfEven(double x) {
    double f = std::floor(x);
    double diff = x - f;
    if (diff > 0.5) return f + 1;
    if (diff < 0.5) return f;
    return std::fmod(f, 2.0) == 0 ? f : f + 1;
}

// Saturates instead of overflowing: the value has been bounded before, this is the last guard.
long long SaturatingToInteger(double x) {
    // llround has no defined result for NaN or for values outside long long, so these cases are
    // settled first.
    if (std::isnan(x)) return 0;
    if (x >= 9.2e18) return LLONG_MAX;
    if (x <= -9.2e18) return LLONG_MIN;
    return std::llround(x);
}

void SendMilestone(double milestone, IAnalyticManager& manager) {
    manager.SendEvent(FirebaseUserAnalytics::MilestoneEventName(milestone), {AnalyticPlatform::Firebase});
    Cached() = milestone;
    engine::Store::SetString(FirebaseUserAnalytics::LASTSENTESTLTV, engine::Text::ToString(milestone, "F3"));
}

} // namespace

// 0.0625 becomes 62.5, then 62, and returns as 0.062.
double FirebaseUserAnalytics::RoundToThreeDecimals(double value) {
    return RoundHalfEven(value * 1000.0) / 1000.0;
}

double FirebaseUserAnalytics::LastSentEstLTV() {
    auto& cached = Cached();
    if (cached) return *cached;
    std::string text = engine::Store::GetString(LASTSENTESTLTV, "-0.001");
    auto v = engine::Text::TryParseDouble(text);
    // The default of -0.001 passes this check, so an install with nothing saved logs no error. It
    // lies one step below zero, which makes 0.000 the first milestone.
    if (v && std::isfinite(*v) && *v >= DefaultLastSentEstLTV && *v <= MaxLifetimeRevenue) {
        cached = RoundToThreeDecimals(*v);
    } else {
        engine::Log::Error(
            "FirebaseUserAnalytics: the saved \"{0}\" holds \"{1}\", which is not a milestone; {2} is used",
            LASTSENTESTLTV, text, DefaultLastSentEstLTV);
        cached = DefaultLastSentEstLTV;
    }
    return *cached;
}

// A limit belongs to the wider step: from 0.049 the next is 0.05, from 0.05 it is 0.052.
double FirebaseUserAnalytics::IncreaseAmount(double value) {
    if (value < _0_001_TILL) return 0.001;
    if (value < _0_002_TILL) return 0.002;
    if (value < _0_005_TILL) return 0.005;
    return 0.01;
}

double FirebaseUserAnalytics::ProcessDouble(double value) {
    double r = RoundToThreeDecimals(value);
    // r is a whole number of thousandths: its nearest integer, not a truncation that 0.0729999 would spoil.
    long long thousandths = SaturatingToInteger(r * 1000.0);
    int d = int(((thousandths % 10) + 10) % 10);
    if (r <= _0_001_TILL) {
    } else if (r <= _0_002_TILL) {
        if (d % 2 == 1) r -= 0.001;
    } else if (r <= _0_005_TILL) {
        r -= (d % 5) * 0.001;
    } else {
        r -= d * 0.001;
    }
    return RoundToThreeDecimals(r);
}

std::string FirebaseUserAnalytics::MilestoneEventName(double milestone) {
    std::string text = engine::Text::ToString(milestone, "F3");
    for (char& c : text)
        if (c == '.') c = 'f';
    return std::string(EVENT_PREFIX) + text;
}

void FirebaseUserAnalytics::SendEstLTVUpdatedEvents(double estLTV) {
    SendEstLTVUpdatedEvents(estLTV, AnalyticsServices::Analytics());
}

void FirebaseUserAnalytics::SendEstLTVUpdatedEvents(double estLTV, IAnalyticManager& manager) {
    if (!std::isfinite(estLTV) || estLTV < 0 || estLTV > MaxLifetimeRevenue) {
        engine::Log::Warning("FirebaseUserAnalytics: a total revenue of {0} ignored", estLTV);
        return;
    }
    // With 0.048 sent last and a total of 0.053, the target is 0.052 and 0.049, 0.05 and 0.052 are
    // sent. A total below the last milestone sends nothing.
    double target = ProcessDouble(estLTV);
    double last = LastSentEstLTV();
    double next = last + IncreaseAmount(last);
    int sent = 0;
    for (;;) {
        // Rounding each sum keeps binary error from piling up, so that next and target compare
        // equal on the same step.
        next = RoundToThreeDecimals(next);
        if (next > target) break;
        if (sent == MaxMilestonesPerCall) {
            engine::Log::Warning(
                "FirebaseUserAnalytics: {0} milestones sent in one call; the rest follow with the "
                "next revenue update",
                sent);
            break;
        }
        SendMilestone(next, manager);
        ++sent;
        next += IncreaseAmount(next);
    }
    if (sent > 0) engine::Store::Save();
}

// Clears the cache only; the next read takes the saved milestone again.
void FirebaseUserAnalytics::ResetStaticState() {
    Cached().reset();
}

} // namespace Tesselark::Quillgate::QuillgateCommon::AnalyticManager::Classes
