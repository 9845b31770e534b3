#pragma once
// A thin wrapper over Firebase Remote Config: a snapshot of the active
// values, typed look-ups with defaults, and fetch-then-activate. The snapshot
// is refreshed at initialisation and before each applied fetch result only.
//
// Remote values are outside input: a present value that does not read as the
// asked type gives the default, with one error line per key and type for the
// process.
#include "engine/core/Event.h"
#include "sdks/firebase/RemoteConfig.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace Tesselark::Quillgate::Production {

class FirebaseRCManager {
public:
    using ConfigValue = heist::sdk::firebase::ConfigValue;
    using Snapshot = std::map<std::string, ConfigValue, std::less<>>;

    static heist::sdk::firebase::RemoteConfig* Instance() { return _instance; }
    static bool IsInited() { return _isInited; }
    static const Snapshot& CurrentConfig() { return _snapshot; }

    // Subscribing after initialisation runs the handler at once and does not keep it.
    static engine::Subscription SubscribeInitialized(std::function<void()> handler);
    static void UnsubscribeInitialized(engine::Subscription subscription);
    // True when the fetched values were activated; false for a failed fetch or activation.
    static inline engine::Event<bool> FetchCompleted;

    // Waits (a routine on the SDK's main object) for the dependency check, then
    // takes the instance and fills the snapshot.
    static void Initialize();
    // Waits the same way, then fetches with zero cache age and activates.
    static void FetchConfigAsync();
    static void UpdateCurrentConfig();

    static std::string GetStringValue(std::string_view key, std::string_view defaultValue);
    static bool GetBooleanValue(std::string_view key, bool defaultValue);
    static int64_t GetLongValue(std::string_view key, int64_t defaultValue);
    static double GetDoubleValue(std::string_view key, double defaultValue);
    // A present value the caller cannot use (out of its range): the default, logged once.
    static void ReportUnusable(std::string_view key, std::string_view expected);

    static std::string ConfigID() { return GetStringValue("ConfigID", "FirstTime"); }
    static bool HasConfigInCache() { return !_snapshot.empty(); }
    static std::string ConfigOrigin();

    static void ResetStaticState();

private:
    static inline heist::sdk::firebase::RemoteConfig* _instance = nullptr;
    static inline bool _isInited = false;
    static inline bool _initializing = false;
    static inline Snapshot _snapshot;
    static inline engine::Event<> _initialized;
    static inline uint64_t _generation = 0;
};

} // namespace Tesselark::Quillgate::Production
