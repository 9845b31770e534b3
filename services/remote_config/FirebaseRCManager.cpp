/*
 * Waits for the Firebase dependency check, then copies the remote values into a snapshot from
 * which the getters answer. Initialize and FetchConfigAsync both park a routine on the SDK main
 * object until the check has ended; nothing here starts that check. FetchConfigAsync fetches,
 * activates and reports through FetchCompleted, but leaves the snapshot alone, so getters see
 * activated values only after UpdateCurrentConfig. Each step carries the generation it began with
 * and stops if ResetStaticState has run since.
 */
#include "services/remote_config/FirebaseRCManager.h"

#include "engine/routines/Routine.h"
#include "engine/text/Text.h"
#include "services/Quillgate.h"
#include "services/QuillgateLogger.h"
#include "services/remote_config/FirebaseManager.h"
#include "services/utilities/DictionaryUtilities.h"

#include <set>

namespace Tesselark::Quillgate::Production {
namespace {

namespace fb = heist::sdk::firebase;
using Scripts::Utilities::DictionaryUtilities;

// Pairs of key and expected kind already logged. A key read both as a boolean and as a number can
// therefore be logged twice, once for each kind.
std::set<std::pair<std::string, std::string>>& Reported() {
    static std::set<std::pair<std::string, std::string>> reported;
    return reported;
}

// Keeps log lines short: a 100-byte value becomes its first 64 bytes plus "...", 67 in all.
std::string Short(std::string_view s) {
    return s.size() <= 64 ? std::string(s) : std::string(s.substr(0, 64)) + "...";
}

// None and Initializing both count as unanswered, so a routine may begin waiting before anyone has
// started the check.
bool DependencyCheckAnswered() {
    FirebaseInitializeStatus status = FirebaseManager::InitializeStatus();
    return status == FirebaseInitializeStatus::Initialized ||
           status == FirebaseInitializeStatus::InitializeError;
}

// Waits for the dependency check's answer: `then` when it resolved, `failed`
// when it did not (a failed check never turns ready, so waiting on would
// leave the routine parked for the rest of the process).
engine::Routine WhenDependenciesAnswered(uint64_t generation, std::function<void(uint64_t)> then,
                                         std::function<void(uint64_t)> failed) {
    // The parameters are taken by value so that they live in the coroutine frame across this wait.
    // References could dangle by the time the check ends.
    co_await engine::Wait::Until(DependencyCheckAnswered);
    if (FirebaseManager::InitializeStatus() == FirebaseInitializeStatus::Initialized)
        then(generation);
    else if (failed)
        failed(generation);
}

void StartOnMainObject(uint64_t generation, std::function<void(uint64_t)> then,
                       std::function<void(uint64_t)> failed) {
    Quillgate* host = Quillgate::Instance();
    if (!host) {
        QuillgateLogger::LogError("FirebaseRCManager: no SDK main object to wait on");
        return;
    }
    host->StartRoutine(WhenDependenciesAnswered(generation, std::move(then), std::move(failed)));
}

void Fail() {
    FirebaseRCManager::FetchCompleted.Raise(false);
    QuillgateLogger::LogError("FirebaseRCFetching Failed!");
}

} // namespace

engine::Subscription FirebaseRCManager::SubscribeInitialized(std::function<void()> handler) {
    if (!handler) return {};
    // The event is raised once and then cleared, so a late subscriber is called here instead and
    // gets an empty subscription, having nothing to detach.
    if (_isInited) {
        handler();
        return {};
    }
    return _initialized.Attach(std::move(handler));
}

void FirebaseRCManager::UnsubscribeInitialized(engine::Subscription subscription) {
    _initialized.Detach(subscription);
}

void FirebaseRCManager::Initialize() {
    if (_isInited || _initializing) return;
    _initializing = true;
    StartOnMainObject(
        _generation,
        [](uint64_t generation) {
            if (generation != _generation || _isInited) return;
            _instance = &fb::RemoteConfig::DefaultInstance();
            // The snapshot is filled and the flag set before the event is raised. Handlers can
            // read values at once, and one that subscribes during the raise is called directly
            // rather than added to a list about to be cleared.
            UpdateCurrentConfig();
            _isInited = true;
            _initializing = false;
            // Handlers hear it once; later subscribers are called at once instead.
            _initialized.Raise();
            _initialized.Clear();
        },
        [](uint64_t generation) {
            // Clears the mark so that a later Initialize is not turned away as already running.
            if (generation == _generation) _initializing = false;
        });
}

void FirebaseRCManager::FetchConfigAsync() {
    StartOnMainObject(
        _generation,
        [](uint64_t generation) {
            if (generation != _generation) return;
            // A successful check is not enough: Initialize must have run as well, since it sets
            // the instance.
            if (!_isInited || !_instance) {
                QuillgateLogger::LogError("FirebaseRCManager is NOT INITIALIZED YET!");
                FetchCompleted.Raise(false);
                return;
            }
            // A cache expiration of zero makes Firebase ask the server instead of reusing recently
            // fetched values.
            _instance->FetchAsync(std::chrono::seconds(0))
                .ContinueWithOnMainThread([generation](const heist::sdk::Task<>& fetch) {
                    // ResetStaticState clears the instance and raises the generation together, so
                    // passing this test also means the pointer used below is still set.
                    if (generation != _generation) return;
                    // A fetch that failed brought nothing to activate: it is a failure,
                    // not a success that leaves the old values in place.
                    if (!fetch.IsCompletedSuccessfully()) return Fail();
                    _instance->ActivateAsync().ContinueWithOnMainThread(
                        [generation](const heist::sdk::Task<bool>& activation) {
                            if (generation != _generation) return;
                            // Only the task's success is tested, not its boolean result: Firebase
                            // can answer false when there was nothing new to activate.
                            if (!activation.IsCompletedSuccessfully()) return Fail();
                            FetchCompleted.Raise(true);
                        });
                });
        },
        [](uint64_t generation) {
            if (generation != _generation) return;
            QuillgateLogger::LogError("FirebaseRCManager is NOT INITIALIZED YET!");
            FetchCompleted.Raise(false);
        });
}

void FirebaseRCManager::UpdateCurrentConfig() {
    // Rebuilt from empty, so keys that are gone from the remote values do not linger. Without an
    // instance it stays empty and the getters return their defaults.
    _snapshot.clear();
    if (!_instance) return;
    DictionaryUtilities::AddRange(_snapshot, _instance->AllValues(),
                                  DictionaryUtilities::ConflictMode::OVERWRITE);
}

std::string FirebaseRCManager::GetStringValue(std::string_view key, std::string_view defaultValue) {
    auto it = _snapshot.find(key);
    return it == _snapshot.end() ? std::string(defaultValue) : it->second.StringValue;
}

namespace {
// A missing key and an unusable value both give the default, but only the unusable value is
// reported, because a missing key is an ordinary case.
template <class T, class Read>
T Typed(const FirebaseRCManager::Snapshot& snapshot, std::string_view key, T defaultValue, const char* kind,
        Read read) {
    auto it = snapshot.find(key);
    if (it == snapshot.end()) return defaultValue;
    if (auto v = read(it->second)) return T(*v);
    FirebaseRCManager::ReportUnusable(key, kind);
    return defaultValue;
}
} // namespace

bool FirebaseRCManager::GetBooleanValue(std::string_view key, bool defaultValue) {
    return Typed(_snapshot, key, defaultValue, "boolean",
                 [](const ConfigValue& v) { return v.BooleanValue(); });
}

int64_t FirebaseRCManager::GetLongValue(std::string_view key, int64_t defaultValue) {
    return Typed(_snapshot, key, defaultValue, "whole number",
                 [](const ConfigValue& v) { return v.LongValue(); });
}

double FirebaseRCManager::GetDoubleValue(std::string_view key, double defaultValue) {
    return Typed(_snapshot, key, defaultValue, "number",
                 [](const ConfigValue& v) { return v.DoubleValue(); });
}

void FirebaseRCManager::ReportUnusable(std::string_view key, std::string_view expected) {
    // The insertion fails for a pair seen before, so a getter called every frame logs its bad
    // value only once.
    if (!Reported().emplace(std::string(key), std::string(expected)).second) return;
    QuillgateLogger::LogErrorFormat(
        "remote value of \"{0}\" (\"{1}\") is not a usable {2}; keeping the default",
        {Short(key), Short(GetStringValue(key, "")), expected});
}

std::string FirebaseRCManager::ConfigOrigin() {
    if (_snapshot.empty()) return "LocalConfig";
    // The snapshot's first entry alone decides the answer for the whole configuration.
    switch (_snapshot.begin()->second.Source) {
    case fb::ValueSource::StaticValue:
        return "StaticValue";
    case fb::ValueSource::DefaultValue:
        return "DefaultValue";
    case fb::ValueSource::RemoteValue:
        return "RemoteValue";
    }
    // Reached only if the source holds a value outside the three cases above.
    return "LocalConfig";
}

void FirebaseRCManager::ResetStaticState() {
    // Waiting routines and tasks are not cancelled; they find a different generation and return
    // without effect.
    ++_generation;
    _instance = nullptr;
    _isInited = false;
    _initializing = false;
    _snapshot.clear();
    _initialized.Clear();
    FetchCompleted.Clear();
    Reported().clear();
}

} // namespace Tesselark::Quillgate::Production
