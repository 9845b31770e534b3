#include "services/SdkNeighbours.h"

#include "engine/sync/MainThreadQueue.h"
#include "services/QG_AnalyticsUtility.h"

namespace Tesselark::Quillgate {

void SdkNeighbours::SendAnalyticsEvent(const std::string& name, const Parameters& parameters) {
    Parameters copy = parameters;
    QG_AnalyticsUtility::SendEventWithParameters(name, copy, false, false);
}

void SdkNeighbours::RequestAdvertisingId(std::function<void(std::string)> onAnswer) {
    // No attribution SDK on the desktop: no id, answered later like the SDK would.
    if (onAnswer)
        engine::MainThreadQueue::Post([onAnswer = std::move(onAnswer)] { onAnswer(std::string()); });
}

} // namespace Tesselark::Quillgate
