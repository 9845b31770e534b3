/*
 * Takes events and user properties, wraps each accepted call with copies of its arguments in a
 * closure, and hands it to RunOrDefer, which runs it at once or queues it. The queue is emptied by
 * a routine waiting for initialisation or by the first call made after it, whichever comes first.
 * Readiness needs two things in either order: the end of Initialize and the Firebase report. The
 * enabled flag is checked when a call arrives, not when it is released, so a call queued while
 * enabled still goes out if analytics is disabled meanwhile.
 */
#include "services/analytics/AnalyticManager.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "services/QuillgateLogger.h"
#include "services/user/FirebaseUserAnalytics.h"

namespace Tesselark::Quillgate::Production {

namespace {
constexpr std::string_view NoPlatformError = "Quillgate - AnalyticManager - SendEvent (string label, params "
                                             "AnalyticPlatform[] platforms) - You should have "
                                             "at least one AnalyticPlatform";
constexpr std::string_view NoPlatformValueError = "Quillgate - AnalyticManager - SendEvent (string label, "
                                                  "float value, params AnalyticPlatform[] platforms) - You "
                                                  "should have at least one AnalyticPlatform";

bool IsKnown(AnalyticPlatform p) {
    return p == AnalyticPlatform::GameAnalytics || p == AnalyticPlatform::Firebase ||
           p == AnalyticPlatform::Facebook;
}
} // namespace

// The three handlers are function statics, made on first use and outliving any single manager.
GameAnalyticsHandler& AnalyticManager::GameAnalytics() {
    static GameAnalyticsHandler handler;
    return handler;
}
FirebaseAnalyticsHandler& AnalyticManager::Firebase() {
    static FirebaseAnalyticsHandler handler;
    return handler;
}
FacebookAnalyticsHandler& AnalyticManager::Facebook() {
    static FacebookAnalyticsHandler handler;
    return handler;
}

// The handlers are reset in place, so references obtained earlier stay valid.
void AnalyticManager::ResetHandlers() {
    GameAnalytics() = GameAnalyticsHandler();
    Firebase().ResetState();
    Facebook() = FacebookAnalyticsHandler();
}

// Both the Firebase subscription and the release routine hold this manager's pointer, and the
// event and the runner can outlive it. Without the detach and the stop, a late report or the next
// check of the wait would touch a destroyed object.
AnalyticManager::~AnalyticManager() {
    FirebaseAnalyticsHandler::Initialized.Detach(_firebaseReport);
    if (auto* runner = _runner.Get(); runner && _release.IsRunning()) runner->StopRoutine(_release);
}

void AnalyticManager::Initialize() {
    if (_initializeCalled) {
        QuillgateLogger::Log("AnalyticManager", "Initialize called again; ignored");
        return;
    }
    // Set before any work, so a call that comes back in during start-up is ignored too.
    _initializeCalled = true;

    engine::GameObject* parent = _runnerParent.IsUsable() ? _runnerParent.Get() : nullptr;
    auto* go = engine::GameObject::Create(std::string(RunnerName), parent);
    // Only a root object needs this; a child lives and dies with its parent.
    if (!parent) engine::GameObject::DontDestroyOnLoad(go);
    _runner = engine::Ref<CoroutineRunner>(go->AddComponent<CoroutineRunner>());

    GameAnalytics().Initialize();
    // Attached before Firebase starts, so a report raised inside its Initialize is not missed.
    // Such an early report only sets its own flag, since the steps are not done yet; the
    // assignment near the end of this method then picks it up.
    _firebaseReport = FirebaseAnalyticsHandler::Initialized.Attach([this] { OnFirebaseReported(); });
    Facebook().Initialize();
    Firebase().Initialize();
    // Analytics is not enabled yet: the milestone bookkeeping advances, its events are dropped.
    QuillgateCommon::AnalyticManager::Classes::FirebaseUserAnalytics::SendEstLTVUpdatedEvents(0.0, *this);

    _initializeStepsDone = true;
    _isInitialized = _isfirebaseInited;
    // Calls that arrived before Initialize found no runner to wait on, so their release starts
    // here.
    if (!_deferred.empty()) StartReleaseRoutine();
}

// Only updates the flags and sends nothing itself; the waiting routine or the next call empties
// the queue.
void AnalyticManager::OnFirebaseReported() {
    _isfirebaseInited = true;
    _isInitialized = _initializeStepsDone && _isfirebaseInited;
}

void AnalyticManager::SetConsentStatus(bool consentStatus) {
    GameAnalytics().SetConsentStatus(consentStatus);
    Facebook().SetConsentStatus(consentStatus);
    Firebase().SetConsentStatus(consentStatus);
}

// Callers have already checked the enabled flag and copied their arguments. An action must own
// what it uses, since it may run many frames later.
void AnalyticManager::RunOrDefer(Action action) {
    if (_isInitialized) {
        // Whatever still waits goes first, so the services see arrival order.
        ReleaseDeferred();
        action();
        return;
    }
    // With 512 calls waiting, the 513th is dropped. Only the first refusal is logged here, to
    // avoid a warning per call; the total follows on release.
    if (_deferred.size() >= MaxDeferredActions) {
        if (_refused++ == 0)
            engine::Log::Warning(
                "AnalyticManager: {0} calls already wait for initialisation; newer ones are dropped",
                MaxDeferredActions);
        return;
    }
    _deferred.push_back(std::move(action));
    StartReleaseRoutine();
}

// Keeps at most one release routine. If the runner is missing or inactive nothing starts, but
// nothing is lost: a later deferred call tries again, and a call after initialisation empties the
// queue directly.
void AnalyticManager::StartReleaseRoutine() {
    if (_release.IsRunning()) return;
    auto* runner = _runner.Get();
    // Before Initialize there is no runner; Initialize starts the release.
    if (!runner || !runner->GetGameObject()->ActiveInHierarchy()) return;
    _release = runner->StartRoutine(ReleaseWhenInitialized());
}

engine::Routine AnalyticManager::ReleaseWhenInitialized() {
    co_await engine::Wait::Until([this] { return IsInitialized(); });
    ReleaseDeferred();
}

void AnalyticManager::ReleaseDeferred() {
    if (_deferred.empty()) return;
    if (_refused > 0) {
        engine::Log::Warning("AnalyticManager: {0} calls were dropped while waiting for initialisation",
                             _refused);
        _refused = 0;
    }
    // An action may send again; it then runs at once, after the queue.
    auto queue = std::move(_deferred);
    // A moved-from deque is valid but not promised to be empty. Clearing it makes a nested
    // ReleaseDeferred return at its first check, and the loop walks the local queue, which no
    // nested call can change.
    _deferred.clear();
    for (auto& action : queue)
        action();
}

// Keys are collected first and removed afterwards, because removing entries while walking the map
// could invalidate the loop.
void AnalyticManager::StripAbsentValues(Parameters& parameters) {
    std::vector<std::string> absent;
    for (auto& [key, value] : parameters)
        if (std::holds_alternative<std::monostate>(value)) absent.push_back(key);
    for (auto& key : absent) {
        parameters.Remove(key);
        QuillgateLogger::LogErrorFormat("Value for key \"{0}\" is NULL! Extracting from dictionary...",
                                        {key});
    }
}

// The name is copied into a string because the view may point at text that is gone by the time a
// queued call runs.
void AnalyticManager::SendEvent(std::string_view eventName, const Platforms& platforms) {
    if (!_isEnabled) return;
    if (platforms.empty()) {
        QuillgateLogger::LogError(NoPlatformError);
        return;
    }
    RunOrDefer([name = std::string(eventName), platforms] {
        for (auto p : platforms) {
            switch (p) {
            case AnalyticPlatform::GameAnalytics:
                GameAnalytics().SendEvent(name);
                break;
            case AnalyticPlatform::Firebase:
                Firebase().SendEvent(name);
                break;
            case AnalyticPlatform::Facebook:
                Facebook().SendEvent(name);
                break;
            }
        }
    });
}

void AnalyticManager::SendEvent(std::string_view eventName, float value, const Platforms& platforms) {
    if (!_isEnabled) return;
    if (platforms.empty()) {
        QuillgateLogger::LogError(NoPlatformValueError);
        return;
    }
    RunOrDefer([name = std::string(eventName), value, platforms] {
        for (auto p : platforms) {
            switch (p) {
            case AnalyticPlatform::GameAnalytics:
                GameAnalytics().SendEvent(name, value);
                break;
            case AnalyticPlatform::Firebase:
                Firebase().SendEvent(name, double(value));
                break;
            case AnalyticPlatform::Facebook:
                Facebook().SendEvent(name, value);
                break;
            }
        }
    });
}

// Absent values are stripped before the copy is taken, so the queued event never holds them.
// Changes the caller makes to its map afterwards do not reach the event.
void AnalyticManager::SendEvent(std::string_view label, Parameters& parameters) {
    if (!_isEnabled) return;
    StripAbsentValues(parameters);
    RunOrDefer([name = std::string(label), copy = parameters] {
        GameAnalytics().SendEvent(name);
        Firebase().SendEvent(name, &copy);
        Facebook().SendEvent(name, copy);
    });
}

void AnalyticManager::SendEvent(std::string_view label, Parameters& parameters, float value) {
    if (!_isEnabled) return;
    StripAbsentValues(parameters);
    RunOrDefer([name = std::string(label), copy = parameters, value] {
        GameAnalytics().SendEvent(name, value);
        Firebase().SendEvent(name, &copy, double(value));
        Facebook().SendEvent(name, copy, value);
    });
}

void AnalyticManager::SendEvent(std::string_view label, Parameters& parameters, const Platforms& platforms) {
    if (!_isEnabled) return;
    StripAbsentValues(parameters);
    // Unknown values are only reported here, at call time. They stay in the list, and the switch
    // below passes over them because no case matches.
    for (auto p : platforms)
        if (!IsKnown(p))
            QuillgateLogger::LogErrorFormat(
                "AnalyticManager - SendEvent - unknown AnalyticPlatform {0} skipped", {int(p)});
    RunOrDefer([name = std::string(label), copy = parameters, platforms] {
        for (auto p : platforms) {
            switch (p) {
            case AnalyticPlatform::GameAnalytics:
                GameAnalytics().SendEvent(name);
                break;
            case AnalyticPlatform::Firebase:
                Firebase().SendEvent(name, &copy);
                break;
            case AnalyticPlatform::Facebook:
                Facebook().SendEvent(name, copy);
                break;
            }
        }
    });
}

// With thresholds 0, 10 and 50, a value of 25 gives index 1, 10 also gives 1, 70 gives 2 and -5
// gives nothing.
std::optional<size_t> AnalyticManager::ChooseBand(int value, const std::vector<int>& thresholds) {
    if (thresholds.empty()) return std::nullopt;
    if (value > thresholds.back()) return thresholds.size() - 1;
    std::optional<size_t> chosen;
    // Keeps overwriting the choice, so the last threshold not above the value wins; this relies on
    // ascending order.
    for (size_t i = 0; i < thresholds.size(); ++i)
        if (thresholds[i] <= value) chosen = i;
    return chosen;
}

// Sends the key of the chosen band, not the number. With bands low 0, mid 10 and high 50, a value
// of 25 sets the property to "mid". A value below the first threshold sets nothing and logs
// nothing.
void AnalyticManager::SetCustomDimension(std::string_view label, int value, const Dimension& dimension) {
    if (!_isEnabled) return;
    if (dimension.empty()) {
        QuillgateLogger::LogErrorFormat(
            "AnalyticManager - SetCustomDimension ({0}) - the dimension has no bands", {label});
        return;
    }
    std::vector<int> thresholds;
    for (auto& [key, threshold] : dimension)
        thresholds.push_back(threshold);
    auto band = ChooseBand(value, thresholds);
    if (!band) return;
    RunOrDefer(
        [name = std::string(label), key = dimension[*band].first] { Firebase().SetUserProperty(name, key); });
}

// Their game-analytics twins exist on the handler; nothing in the game sets these dimensions.
void AnalyticManager::SetCustomDimension01(int, const Dimension&) {}
void AnalyticManager::SetCustomDimension02(int, const Dimension&) {}
void AnalyticManager::SetCustomDimension03(int, const Dimension&) {}

// Unlike SetCustomDimension, sends the threshold itself as text: 25 over the list 0, 10, 50 is
// stored as "10".
void AnalyticManager::SetUserProperty(std::string_view propertyLabel, int value,
                                      const std::vector<int>& valueList) {
    if (!_isEnabled) return;
    if (valueList.empty()) {
        QuillgateLogger::LogErrorFormat("AnalyticManager - SetUserProperty ({0}) - the value list is empty",
                                        {propertyLabel});
        return;
    }
    auto band = ChooseBand(value, valueList);
    if (!band) return;
    RunOrDefer([name = std::string(propertyLabel), text = std::to_string(valueList[*band])] {
        Firebase().SetUserProperty(name, text);
    });
}

void AnalyticManager::SetUserProperty(std::string_view propertyLabel, std::string_view value) {
    if (!_isEnabled) return;
    RunOrDefer([name = std::string(propertyLabel), text = std::string(value)] {
        Firebase().SetUserProperty(name, text);
    });
}

// All pairs travel in one action, so they take a single place in the queue and are either kept or
// dropped together.
void AnalyticManager::SetUserProperties(const std::vector<std::pair<std::string, std::string>>& properties) {
    if (!_isEnabled) return;
    RunOrDefer([properties] {
        for (auto& [name, text] : properties)
            Firebase().SetUserProperty(name, text);
    });
}

// Pauses go through the same queue, so Facebook sees them in order with the events around them.
void AnalyticManager::OnApplicationPause(bool paused) {
    if (!_isEnabled) return;
    RunOrDefer([paused] { Facebook().OnApplicationPause(paused); });
}

// Before Initialize there is no runner and the action is silently dropped. The enabled flag is not
// consulted, and the routine's handle is not kept, so destroying the manager does not cancel the
// wait; whatever the action captures must stay valid until it runs.
void AnalyticManager::DoAfterSecs(float secs, std::function<void()> action) {
    auto* runner = _runner.Get();
    if (!runner || !action) return;
    runner->StartRoutine(engine::Routine::FromLambda([secs, action = std::move(action)]() -> engine::Routine {
        co_await engine::Wait::Seconds(secs);
        action();
    }));
}

} // namespace Tesselark::Quillgate::Production
