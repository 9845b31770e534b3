/*
 * Keeps crash-report data in one process-wide state that the setters fill and the accessors expose
 * by reference. Log lines and exceptions share a helper that drops the oldest record when full,
 * while custom keys are capped by refusing new ones.
 */
#include "sdks/firebase/Crashlytics.h"

namespace heist::sdk::firebase {
namespace {
struct CrashState {
    bool Enabled = true;
    std::vector<std::string> Lines;
    std::vector<std::string> Exceptions;
    std::map<std::string, std::string> Keys;
    std::string UserId;
};
CrashState& S() {
    static CrashState s;
    return s;
}
void Append(std::vector<std::string>& list, const std::string& text) {
    // At 1000 records the first is erased before the new one goes in, so the size stays at 1000
    // and the order stays oldest first.
    if (list.size() >= Crashlytics::MaxRecords) list.erase(list.begin());
    list.push_back(text);
}
} // namespace

bool Crashlytics::IsCrashlyticsCollectionEnabled() {
    return S().Enabled;
}
void Crashlytics::SetCrashlyticsCollectionEnabled(bool enabled) {
    S().Enabled = enabled;
}
void Crashlytics::Log(const std::string& message) {
    Append(S().Lines, message);
}
void Crashlytics::LogException(const std::string& description) {
    Append(S().Exceptions, description);
}
void Crashlytics::SetCustomKey(const std::string& key, const std::string& value) {
    // A full map still accepts a new value for a key it already holds.
    if (S().Keys.size() >= MaxRecords && !S().Keys.count(key)) return;
    S().Keys[key] = value;
}
void Crashlytics::SetUserId(const std::string& identifier) {
    S().UserId = identifier;
}
const std::vector<std::string>& Crashlytics::LogLines() {
    return S().Lines;
}
const std::vector<std::string>& Crashlytics::Exceptions() {
    return S().Exceptions;
}
const std::map<std::string, std::string>& Crashlytics::CustomKeys() {
    return S().Keys;
}
const std::string& Crashlytics::UserId() {
    return S().UserId;
}
void Crashlytics::Reset() {
    S() = CrashState{};
}

} // namespace heist::sdk::firebase
