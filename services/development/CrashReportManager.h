#pragma once
// Development twins of the stub services (never constructed by the SDK). The
// crash-report twin keeps the collection flag in memory and forwards nothing;
// the others behave exactly as the production services.
#include "services/stubs/FCMManager.h"
#include "services/stubs/FirebaseAuthManager.h"
#include "services/stubs/FirestoreManager.h"
#include "services/stubs/ICrashReportManager.h"
#include "services/stubs/NotificationManager.h"

namespace Tesselark::Quillgate::Development {

class CrashReportManager : public ICrashReportManager {
public:
    bool IsCrashReportCollectionEnabled() const override { return _enabled; }
    void SetCrashReportCollectionEnabled(bool enabled) override { _enabled = enabled; }
    void Initialize() override {}
    void Log(const std::string&) override {}
    void LogException(const std::exception&) override {}
    void SetCustomKey(const std::string&, const std::string&) override {}
    void SetUserId(const std::string&) override {}

private:
    bool _enabled = false;
};

using NotificationManager = Production::NotificationManager;
using FirebaseAuthManager = Production::FirebaseAuthManager;
using FirestoreManager = Production::FirestoreManager;
using FCMManager = Production::FCMManager;

} // namespace Tesselark::Quillgate::Development
