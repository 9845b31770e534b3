/*
 * Turns ad request statuses and event stems into their text and recognises no-fill errors by their
 * wording. The functions keep no state, and the returned views point at string literals, so they
 * stay valid for the whole run.
 */
#include "ads/AdAnalyticEvents.h"
#include "ads/AdRequestStatus.h"

#include "engine/text/Text.h"

namespace Tesselark::Quillgate {

// A value outside the enumerators falls past the switch and reads as "NONE".
std::string_view NameOf(AdRequestStatus status) {
    switch (status) {
    case AdRequestStatus::NONE:
        return "NONE";
    case AdRequestStatus::REQUESTING:
        return "REQUESTING";
    case AdRequestStatus::NO_FILL:
        return "NO_FILL";
    case AdRequestStatus::FILLED:
        return "FILLED";
    case AdRequestStatus::ERROR:
        return "ERROR";
    }
    return "NONE";
}

// Matches in lower case, so "No ads found" counts too; new phrases must be written in lower case
// here. Empty text gives false.
bool IsNoFill(std::string_view error) {
    const std::string lower = engine::Text::Lower(error);
    return lower.find("no ads for ad unit") != std::string::npos ||
           lower.find("no ads found") != std::string::npos;
}

// The text has to match the enumerator's spelling, as it becomes part of the event name. AdManager
// writes AD_INT_OPP, AD_REW_OPP and AD_INT_EOPP as its own literals, so renaming those means
// changing both places.
std::string_view NameOf(AdAnalyticEvents stem) {
    switch (stem) {
    case AdAnalyticEvents::AD_INT_REQ:
        return "AD_INT_REQ";
    case AdAnalyticEvents::AD_INT_SHOW:
        return "AD_INT_SHOW";
    case AdAnalyticEvents::AD_INT_TIMEOUT:
        return "AD_INT_TIMEOUT";
    case AdAnalyticEvents::AD_REW_REQ:
        return "AD_REW_REQ";
    case AdAnalyticEvents::AD_REW_SHOW:
        return "AD_REW_SHOW";
    case AdAnalyticEvents::AD_REW_TIMEOUT:
        return "AD_REW_TIMEOUT";
    case AdAnalyticEvents::AD_BANNER_REQ:
        return "AD_BANNER_REQ";
    case AdAnalyticEvents::AD_BANNER_SHOW:
        return "AD_BANNER_SHOW";
    case AdAnalyticEvents::AD_INT_START:
        return "AD_INT_START";
    case AdAnalyticEvents::AD_REW_START:
        return "AD_REW_START";
    case AdAnalyticEvents::AD_INT_START_FAIL:
        return "AD_INT_START_FAIL";
    case AdAnalyticEvents::AD_REW_START_FAIL:
        return "AD_REW_START_FAIL";
    case AdAnalyticEvents::AD_INT_OPP:
        return "AD_INT_OPP";
    case AdAnalyticEvents::AD_REW_OPP:
        return "AD_REW_OPP";
    case AdAnalyticEvents::AD_INT_EOPP:
        return "AD_INT_EOPP";
    }
    // Reached only by a value cast from outside the enumerators, such as 15.
    return "AD_INT_REQ";
}

} // namespace Tesselark::Quillgate
