/*
 * Declares the crash-report service as a thin adapter whose working calls are forwarded to
 * Crashlytics in the source file.
 */
#pragma once
// The production crash-report service: forwards to Firebase Crashlytics.
#include "services/stubs/ICrashReportManager.h"

namespace Tesselark::Quillgate::Production {

class CrashReportManager : public ICrashReportManager {
public:
    bool IsCrashReportCollectionEnabled() const override;
    void SetCrashReportCollectionEnabled(bool enabled) override;
    // Empty because the forwarding calls rely on no set-up made here.
    void Initialize() override {}
    void Log(const std::string& message) override;
    void LogException(const std::exception& exception) override;
    void SetCustomKey(const std::string& key, const std::string& value) override;
    void SetUserId(const std::string& identifier) override;
    // Discards its text; Log is the call that reaches Crashlytics.
    void ConsoleLog(const std::string& /*log*/) {}

    bool initCalled = false;
};

} // namespace Tesselark::Quillgate::Production
