/*
 * Answers dependency checks from a configurable status held in process-wide state, together with
 * the log level and a count of checks. Each check reads the status at the moment of the call and
 * either settles its task source or parks it.
 */
#include "sdks/firebase/FirebaseApp.h"

#include <vector>

namespace heist::sdk::firebase {
namespace {
struct AppState {
    // An empty optional means that checks are never answered.
    std::optional<DependencyStatus> Answer = DependencyStatus::Available;
    LogLevel Level = LogLevel::Info;
    int Checks = 0;
    // Checks told never to answer stay pending here, so nothing ends them by accident.
    std::vector<Task<DependencyStatus>::Source> Unanswered;
};
AppState& S() {
    static AppState s;
    return s;
}
} // namespace

std::string_view DependencyStatusName(DependencyStatus status) {
    switch (status) {
    case DependencyStatus::Available:
        return "Available";
    case DependencyStatus::UnavailableMissing:
        return "UnavailableMissing";
    case DependencyStatus::UnavailableDisabled:
        return "UnavailableDisabled";
    case DependencyStatus::UnavailableOther:
        return "UnavailableOther";
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return "UnavailableOther";
}

Task<DependencyStatus> FirebaseApp::CheckAndFixDependenciesAsync() {
    ++S().Checks;
    Task<DependencyStatus>::Source source;
    if (S().Answer)
        source.SetResult(*S().Answer);
    else
        S().Unanswered.push_back(source);
    return source.GetTask();
}

LogLevel FirebaseApp::GetLogLevel() {
    return S().Level;
}
void FirebaseApp::SetLogLevel(LogLevel level) {
    S().Level = level;
}
void FirebaseApp::SetCheckAnswer(std::optional<DependencyStatus> answer) {
    // Applies to later checks only; sources already parked in Unanswered are not settled by it.
    S().Answer = answer;
}
int FirebaseApp::CheckCount() {
    return S().Checks;
}
void FirebaseApp::Reset() {
    S() = AppState{};
}

} // namespace heist::sdk::firebase
