#pragma once
// One ad unit's request record, per format: its status, the request routine
// running for it on the wrapper's routine runner (none for banners), when its
// latest request was issued and what is known of the ad it holds.
#include "ads/AdRequestFillData.h"
#include "ads/AdRequestStatus.h"
#include "engine/routines/Routine.h"

#include <memory>
#include <optional>

namespace Tesselark::Quillgate {

class AdRequestData {
public:
    AdRequestStatus requestStatus = AdRequestStatus::NONE;
    std::optional<engine::RoutineHandle> requestRoutine;
    float reqStartTime = -1;
    std::shared_ptr<AdRequestFillData> fillData;

    AdRequestData(AdRequestStatus status, std::optional<engine::RoutineHandle> routine)
        : requestStatus(status), requestRoutine(routine) {}

    // A routine is held and still runs (one whose host went away no longer counts).
    bool HasRunningRoutine() const { return requestRoutine && requestRoutine->IsRunning(); }

    // Back to NONE with nothing held. It does not stop the routine: callers stop it first.
    void Reset() {
        requestStatus = AdRequestStatus::NONE;
        requestRoutine.reset();
        reqStartTime = -1;
        fillData.reset();
    }
};

} // namespace Tesselark::Quillgate
