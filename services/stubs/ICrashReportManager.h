#pragma once
// Crash reporting as the SDK's callers see it. The system calls only Initialize.
#include <exception>
#include <string>

namespace Tesselark::Quillgate {

class ICrashReportManager {
public:
    virtual ~ICrashReportManager() = default;
    virtual bool IsCrashReportCollectionEnabled() const = 0;
    virtual void SetCrashReportCollectionEnabled(bool enabled) = 0;
    virtual void Initialize() = 0;
    virtual void Log(const std::string& message) = 0;
    virtual void LogException(const std::exception& exception) = 0;
    virtual void SetCustomKey(const std::string& key, const std::string& value) = 0;
    virtual void SetUserId(const std::string& identifier) = 0;
};

} // namespace Tesselark::Quillgate
