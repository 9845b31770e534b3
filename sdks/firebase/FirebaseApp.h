#pragma once
// Stand-in for the Firebase app service: the dependency check the other
// Firebase services wait for, and the app's log level. On the desktop every
// dependency is there, so the check answers Available in the next queue
// phase; tests can make it answer otherwise, or never.
#include "sdks/Task.h"

#include <optional>
#include <string_view>

namespace heist::sdk::firebase {

enum class DependencyStatus { Available, UnavailableMissing, UnavailableDisabled, UnavailableOther };
std::string_view DependencyStatusName(DependencyStatus status);

enum class LogLevel { Verbose, Debug, Info, Warning, Error, Assert };

class FirebaseApp {
public:
    static Task<DependencyStatus> CheckAndFixDependenciesAsync();

    static LogLevel GetLogLevel();
    static void SetLogLevel(LogLevel level);

    // What later checks answer: a status, or nothing at all (never ends).
    static void SetCheckAnswer(std::optional<DependencyStatus> answer);
    static int CheckCount();
    // A fresh process: Available, no checks made, log level Info.
    static void Reset();
};

} // namespace heist::sdk::firebase
