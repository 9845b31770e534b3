/*
 * Plays the mediation SDK's part in memory: calls change a few fields, are recorded, and raise the
 * consent events. Loading finishes later through the main-thread queue, while showing, granting
 * and revoking finish inside the call, all three through ChangeStatus.
 */
#include "services/consent/LocalMediationConsent.h"

#include "engine/sync/MainThreadQueue.h"
#include "sdks/eventlog/EventLog.h"

namespace Tesselark::Quillgate {
namespace {
void Record(std::string call, heist::sdks::EventLogFields details = {}) {
    heist::sdks::EventLog::Append(heist::sdks::EventLogEntry{
        std::string(LocalMediationConsent::Service), std::move(call), {}, {}, std::move(details)});
}
} // namespace

LocalMediationConsent::LocalMediationConsent() = default;
LocalMediationConsent::~LocalMediationConsent() = default;

void LocalMediationConsent::LoadConsentDialog() {
    ++_loads;
    Record("LoadConsentDialog");
    // The posted function may run after destruction, so it tests this weak pointer before it
    // touches any member.
    std::weak_ptr<int> alive = _alive;
    engine::MainThreadQueue::Post([this, alive] {
        if (alive.expired()) return;
        if (!_loadFailure.empty()) {
            Record("ConsentDialogFailed", {{"reason", _loadFailure}});
            ConsentDialogFailed.Raise(_loadFailure);
            return;
        }
        _ready = true;
        Record("ConsentDialogLoaded");
        ConsentDialogLoaded.Raise();
    });
}

void LocalMediationConsent::ShowConsentDialog() {
    if (!_ready) {
        Record("ShowConsentDialog", {{"shown", false}});
        return;
    }
    ++_shows;
    // A load pays for one show: a second ShowConsentDialog without a new load is recorded with
    // shown false.
    _ready = false;
    Record("ShowConsentDialog", {{"shown", true}});
    ConsentDialogShown.Raise();
    ChangeStatus(_answer, _answerCanCollect);
}

void LocalMediationConsent::GrantConsent() {
    Record("GrantConsent");
    ChangeStatus(Consent::Status::Consented, true);
}

void LocalMediationConsent::RevokeConsent() {
    Record("RevokeConsent");
    ChangeStatus(Consent::Status::Denied, false);
}

void LocalMediationConsent::ChangeStatus(Consent::Status status, bool canCollect) {
    // State is updated before the event, so handlers that query this object see the new values;
    // the old status is kept only for the report.
    Consent::Status old = _status;
    _status = status;
    _canCollect = canCollect;
    _shouldShow = false;
    Record("ConsentStatusChanged",
           {{"old", int64_t(old)}, {"new", int64_t(status)}, {"canCollectPersonalInfo", canCollect}});
    ConsentStatusChanged.Raise(old, status, canCollect);
}

} // namespace Tesselark::Quillgate
