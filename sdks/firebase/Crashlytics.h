#pragma once
// Stand-in for Firebase Crashlytics: collection switch, log lines, non-fatal
// reports, custom keys and the user id, kept in memory where a developer or a
// test can read them. Nothing leaves the process. Bounded: the oldest lines
// and reports go first past MaxRecords.
#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace heist::sdk::firebase {

class Crashlytics {
public:
    static constexpr std::size_t MaxRecords = 1000;

    static bool IsCrashlyticsCollectionEnabled();
    static void SetCrashlyticsCollectionEnabled(bool enabled);
    static void Log(const std::string& message);
    static void LogException(const std::string& description);
    static void SetCustomKey(const std::string& key, const std::string& value);
    static void SetUserId(const std::string& identifier);

    static const std::vector<std::string>& LogLines();
    static const std::vector<std::string>& Exceptions();
    static const std::map<std::string, std::string>& CustomKeys();
    static const std::string& UserId();
    static void Reset();
};

} // namespace heist::sdk::firebase
