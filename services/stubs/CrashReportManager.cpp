/*
 * Passes each call straight to a static Crashlytics function, holding no state and checking
 * nothing on the way. Whatever order or timing Crashlytics expects is therefore left to the
 * caller.
 */
#include "services/stubs/CrashReportManager.h"

#include "sdks/firebase/Crashlytics.h"

namespace Tesselark::Quillgate::Production {

using heist::sdk::firebase::Crashlytics;

bool CrashReportManager::IsCrashReportCollectionEnabled() const {
    return Crashlytics::IsCrashlyticsCollectionEnabled();
}
void CrashReportManager::SetCrashReportCollectionEnabled(bool enabled) {
    Crashlytics::SetCrashlyticsCollectionEnabled(enabled);
}
void CrashReportManager::Log(const std::string& message) {
    Crashlytics::Log(message);
}
// Only the what() text is handed on; the exception's type and any exception nested in it are not
// reported.
void CrashReportManager::LogException(const std::exception& exception) {
    Crashlytics::LogException(exception.what());
}
void CrashReportManager::SetCustomKey(const std::string& key, const std::string& value) {
    Crashlytics::SetCustomKey(key, value);
}
void CrashReportManager::SetUserId(const std::string& identifier) {
    Crashlytics::SetUserId(identifier);
}

} // namespace Tesselark::Quillgate::Production
